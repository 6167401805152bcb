#pragma once
// The lowest layer of the wizard's progress bar: the colour functions every look uses and the
// line, gradient and rectangle primitives it draws with. None of them knows the looks.
//
// Colours are 0x00BBGGRR; a colour with the high bit set names a system colour by its index
// (0x8000000D the highlight colour).
#include <windows.h>

#include <cstdint>

#include "platform/Units.h"

namespace updater {

using platform::Color;

// The colour as 0x00BBGGRR: a system colour gives the system's colour of its index, taken now;
// any other colour is returned as it is.
Color TranslateColor(Color colour);

// Moves every channel of a translated colour towards white: amount 0 keeps the colour, 255 gives
// white. Amounts beyond either end act as that end.
Color TintColor(Color colour, int32_t amount);

// Mixes two colours (each translated first): weight 255 gives colour1, 0 gives colour2, and with
// colour2 black it darkens colour1 by weight / 255. Weights beyond either end act as that end.
Color BlendColors(Color colour1, Color colour2, int32_t weight);

// A one-pixel frame of `rect` in `colour`, which is used as it is (not translated).
void FrameRectangle(const RECT& rect, Color colour, HDC hdc);
// `rect` filled with the translated `colour`; right and bottom edges excluded.
void FillRectangle(const RECT& rect, Color colour, HDC hdc);

// A one-pixel line from (X, Y) to the end point (Width, Height), which itself is not drawn.
void DrawLine(int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC cHdc, Color colour);

// A gradient of one-pixel lines from the end colour to the start colour; both variables are
// replaced by their translated colours. With bH it draws the vertical lines x = X ... X + X2,
// each from y = Y to Y2 (end excluded), else the horizontal lines y = Y ... Y + Y2, each from
// x = X to X2 (end excluded). So the last of the two counts gives the lines beyond the first:
// 0 draws one line in the end colour, a negative count none.
void DrawGradient(Color& lEndColor, Color& lStartcolor, int32_t X, int32_t Y, int32_t X2,
                  int32_t Y2, HDC hdc, bool bH = false);

// DrawGradient for colours that need not be written back.
void GradientLines(Color endColour, Color startColour, int32_t X, int32_t Y, int32_t X2, int32_t Y2,
                   HDC hdc, bool bH = false);

}  // namespace updater
