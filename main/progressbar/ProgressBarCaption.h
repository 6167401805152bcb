#pragma once
// The progress bar's caption as functions of values: which text it shows, where it stands and
// the copies that give it its look.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/progressbar/ProgressBarProperties.h"

namespace sarvinel {

// The caption that `textStyle` chooses: 1 the value in digits; 2 the percentage with at most
// 15 significant digits and the user's decimal separator, followed by "%" ("%" alone without a
// percentage); 3 `text`. Nothing for any other style.
std::optional<std::string> CaptionText(int32_t textStyle, int32_t value,
                                       std::optional<double> percentage, const std::string& text);

// The top-left corner of a caption of `textSize` pixels at place `alignment` on a bar of
// `width` x `height` pixels. Places 1 to 9 go down the left column, then the centre, then the
// right, each top, middle, bottom; the margins are 1 pixel on the left, 3 on the right, none
// at the top and 1 at the bottom, and centred places sit a pixel left of and above the centre.
// Any other place is the corner (0, 0).
POINT CaptionPosition(int32_t alignment, int width, int height, SIZE textSize);

// One copy of the caption: its offset from the caption's place, and its colour.
struct CaptionCopy {
  int dx;
  int dy;
  Color colour;
};

// The fixed grey of the raised and sunken looks, also on a greyed bar.
inline constexpr Color kCaptionMidGrey = 0x00808080;

// The copies of look `effect` in drawing order, the caption in `fore` last: 1 plain, 2 raised,
// 3 sunken, 4 outlined, 5 shadowed. None for any other look, not even the caption itself.
std::vector<CaptionCopy> CaptionCopies(int32_t effect, Color fore, Color effectColour);

}  // namespace sarvinel
