#pragma once
// The progress bar's colour themes and the geometry of what one redraw paints, as functions of
// values.
//
// The entries of a ThemeColourTable by role. A horizontal bar's band runs from its start colour
// on its top edge to its end colour on its bottom edge; a vertical bar's from its left edge to
// its right edge. Each odd entry repeats the entry before it and is never read.
//   0, 2    background, first band: start, end      8, 10   fill, first band: start, end
//   4, 6    background, second band: start, end     12, 14  fill, second band: start, end
//   16      outline
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "main/progressbar/ProgressBarProperties.h"

namespace sarvinel {

// Fills every entry of `colours` for `theme` 1 to 10; theme 10 is made from the bar colour
// `custom1` and the background colour `custom2`. Any other theme leaves `colours` as it is.
void LoadThemeColours(int32_t theme, Color custom1, Color custom2, ThemeColourTable& colours);

// The grey of about the same brightness: the average of the channels, where the green and blue
// channels are read with the bits below them taking part (so 200, 200, 200 becomes 201). A
// system colour counts as its current colour.
Color GreyOf(Color colour);
// Each channel raised by `amount`, at most 255. A system colour counts as its current colour.
Color Lighten(Color colour, int32_t amount);

// Value x 100 / Max; nothing when Max is 0.
std::optional<double> Percentage(int32_t value, int32_t max);

// The filled length in pixels along a bar of `orientation` 1 (across `width`) or 2 (down
// `height`); 0 without a percentage.
int32_t FillLength(int32_t orientation, int width, int height, std::optional<double> percentage);

// One gradient rectangle of a redraw: the area (right and bottom exclusive), the gradient's
// direction (GRADIENT_FILL_RECT_H or _V) and the entries of its start and end colours.
struct GradientBand {
  RECT area;
  ULONG direction;
  int startEntry;
  int endEntry;
};

// The rectangles of a bar of `width` x `height` pixels in painting order: the two background
// bands, then, when `filled`, the two fill bands of `fillLength`. None for an orientation other
// than 1 or 2.
std::vector<GradientBand> GradientBands(int32_t orientation, int width, int height,
                                        int32_t fillLength, bool filled);

}  // namespace sarvinel
