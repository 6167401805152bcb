/*
 * Turns colour values into 0x00BBGGRR and draws lines, filled or framed rectangles and
 * line-by-line gradients with pens and brushes that live only for one call. Most functions pass
 * their colours through TranslateColor first; TintColor and FrameRectangle use theirs as given.
 * GradientLines works out one colour per line and hands each to DrawLine.
 */
#include "update/XP_ProgressBarDrawing.h"

#include <algorithm>

#include "platform/Handles.h"
#include "platform/Numbers.h"

namespace updater {
namespace {

using platform::Channels;
using platform::ChannelsOf;
using platform::ColorOf;
using platform::kSystemColorFlag;

int32_t ClampedAmount(int32_t amount) { return std::clamp(amount, 0, 255); }

}  // namespace

Color TranslateColor(Color colour) {
  if (!(colour & kSystemColorFlag)) return colour;
  return GetSysColor(static_cast<int>(colour & ~kSystemColorFlag));
}

Color TintColor(Color colour, int32_t amount) {
  const int32_t a = ClampedAmount(amount);
  // Integer division rounds down: with a = 150, a channel of 0 becomes 150 and a channel of 100
  // becomes 150 + 10500 / 255 = 191.
  const auto tint = [a](int32_t x) { return a + x * (255 - a) / 255; };
  const Channels c = ChannelsOf(colour);
  return ColorOf({tint(c.red), tint(c.green), tint(c.blue)});
}

Color BlendColors(Color colour1, Color colour2, int32_t weight) {
  const int32_t w = ClampedAmount(weight);
  const auto mix = [w](int32_t first, int32_t second) {
    // Weight 128 mixing a channel of 200 with 0 gives 128 x 200 / 255 = 100.39, rounded to 100.
    return static_cast<int32_t>(
        platform::RoundHalfEven(w * first / 255.0 + second * (255 - w) / 255.0));
  };
  const Channels first = ChannelsOf(TranslateColor(colour1));
  const Channels second = ChannelsOf(TranslateColor(colour2));
  return ColorOf(
      {mix(first.red, second.red), mix(first.green, second.green), mix(first.blue, second.blue)});
}

void FrameRectangle(const RECT& rect, Color colour, HDC hdc) {
  const platform::OwnedBrush brush(CreateSolidBrush(colour));
  FrameRect(hdc, &rect, brush.get());
}

void FillRectangle(const RECT& rect, Color colour, HDC hdc) {
  const platform::OwnedBrush brush(CreateSolidBrush(TranslateColor(colour)));
  FillRect(hdc, &rect, brush.get());
}

void DrawLine(int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC cHdc, Color colour) {
  const platform::OwnedPen pen(CreatePen(PS_SOLID, 1, TranslateColor(colour)));
  // Declared after the pen, so the selection ends before the pen is deleted.
  const platform::Selection selected(cHdc, pen.get());
  MoveToEx(cHdc, X, Y, nullptr);
  LineTo(cHdc, Width, Height);
}

void DrawGradient(Color& lEndColor, Color& lStartcolor, int32_t X, int32_t Y, int32_t X2,
                  int32_t Y2, HDC hdc, bool bH) {
  // Written back before drawing; a translated colour has no system flag, so GradientLines
  // translating it again keeps it.
  lEndColor = TranslateColor(lEndColor);
  lStartcolor = TranslateColor(lStartcolor);
  GradientLines(lEndColor, lStartcolor, X, Y, X2, Y2, hdc, bH);
}

void GradientLines(Color endColour, Color startColour, int32_t X, int32_t Y, int32_t X2, int32_t Y2,
                   HDC hdc, bool bH) {
  const Color end = TranslateColor(endColour);
  const Color start = TranslateColor(startColour);
  const int32_t n = bH ? X2 : Y2;
  const Channels e = ChannelsOf(end);
  const Channels s = ChannelsOf(start);
  // Each channel's step is held in single precision; a single line has no step.
  const auto stepOf = [n](int32_t from, int32_t to) {
    return n != 0 ? static_cast<float>(to - from) / static_cast<float>(n) : 0.0f;
  };
  const float red = stepOf(e.red, s.red);
  const float green = stepOf(e.green, s.green);
  const float blue = stepOf(e.blue, s.blue);
  for (int64_t i = 0; i <= n; ++i) {
    const auto at = [i](int32_t from, float step) {
      return static_cast<int32_t>(platform::RoundHalfEven(
          static_cast<double>(from) + static_cast<double>(i) * static_cast<double>(step)));
    };
    const Color line = ColorOf({at(e.red, red), at(e.green, green), at(e.blue, blue)});
    if (bH) {
      const auto x = static_cast<int32_t>(X + i);
      DrawLine(x, Y, x, Y2, hdc, line);
    } else {
      const auto y = static_cast<int32_t>(Y + i);
      DrawLine(X, y, X2, y, hdc, line);
    }
  }
}

}  // namespace updater
