/*
 * Turns the caption settings into plain values: the text to show, its top-left corner and the
 * offset copies that build its look. None of the three keeps state. The position needs the
 * measured size of the text, so the text has to be known before CaptionPosition can be called.
 */
#include "main/progressbar/ProgressBarCaption.h"

#include "platform/Numbers.h"

namespace sarvinel {

std::optional<std::string> CaptionText(int32_t textStyle, int32_t value,
                                       std::optional<double> percentage, const std::string& text) {
  switch (textStyle) {
    case 1:
      return std::to_string(value);
    case 2:
      // A missing percentage, which Percentage gives when Max is 0, still yields "%", so style 2
      // always shows something.
      return (percentage ? platform::FormatGeneral(*percentage) : std::string()) + "%";
    case 3:
      return text;
    default:
      return std::nullopt;
  }
}

POINT CaptionPosition(int32_t alignment, int width, int height, SIZE textSize) {
  if (alignment < 1 || alignment > 9) return POINT{0, 0};
  // Integer division and remainder split places 1 to 9. For example, 5 gives column 1 and row 1,
  // the centre of the middle row.
  const int column = (alignment - 1) / 3;  // left, centre, right
  const int row = (alignment - 1) % 3;     // top, middle, bottom
  const double w = width;
  const double h = height;
  // Worked for place 5 on a 100 x 20 bar with a 30 x 10 caption: x = 50 - 15 - 1 = 34, and y = 10
  // - 5 - 1 = 4.
  const double x = column == 0   ? 1
                   : column == 1 ? w / 2 - textSize.cx / 2.0 - 1
                                 : w - textSize.cx - 3;
  // The sums are done in doubles, so odd sizes give halves before the conversion. For example,
  // width 101 with a 30-wide caption gives 34.5.
  const double y = row == 0 ? 0 : row == 1 ? h / 2 - textSize.cy / 2.0 - 1 : h - textSize.cy - 1;
  return POINT{platform::ToInt32Wrapping(x), platform::ToInt32Wrapping(y)};
}

std::vector<CaptionCopy> CaptionCopies(int32_t effect, Color fore, Color effectColour) {
  switch (effect) {
    case 1:  // plain
      return {{0, 0, fore}};
    case 2:  // raised: lit from the top left
      // The caption colour comes last in each list, so it covers the offset copies drawn before
      // it.
      return {{-1, -1, effectColour}, {1, 1, kCaptionMidGrey}, {0, 0, fore}};
    case 3:  // sunken
      return {{1, 1, effectColour}, {-1, 0, kCaptionMidGrey}, {0, 0, fore}};
    case 4:  // outlined
      return {{1, 0, effectColour},
              {-1, 0, effectColour},
              {0, -1, effectColour},
              {0, 1, effectColour},
              {0, 0, fore}};
    case 5:  // shadowed
      return {{1, 1, effectColour}, {0, 0, fore}};
    default:
      return {};
  }
}

}  // namespace sarvinel
