#include "update/XP_ProgressBarDrawing.h"

#include <algorithm>
#include <array>

#include "platform/Handles.h"
#include "platform/Numbers.h"

namespace updater {
namespace {

constexpr Color kSystemColourFlag = 0x80000000u;

using Channels = std::array<int32_t, 3>;  // red, green, blue

Channels ChannelsOf(Color colour) {
  return {static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
          static_cast<int32_t>((colour >> 16) & 0xFF)};
}

Color ColourOf(const Channels& c) {
  return static_cast<Color>(c[0]) | static_cast<Color>(c[1]) << 8 | static_cast<Color>(c[2]) << 16;
}

int32_t ClampedAmount(int32_t amount) { return std::clamp(amount, 0, 255); }

}  // namespace

Color TranslateColor(Color colour) {
  if (!(colour & kSystemColourFlag)) return colour;
  return GetSysColor(static_cast<int>(colour & ~kSystemColourFlag));
}

Color TintColor(Color colour, int32_t amount) {
  const int32_t a = ClampedAmount(amount);
  Channels channels = ChannelsOf(colour);
  for (int32_t& x : channels) x = a + x * (255 - a) / 255;
  return ColourOf(channels);
}

Color BlendColors(Color colour1, Color colour2, int32_t weight) {
  const int32_t w = ClampedAmount(weight);
  const Channels first = ChannelsOf(TranslateColor(colour1));
  const Channels second = ChannelsOf(TranslateColor(colour2));
  Channels mixed{};
  for (size_t i = 0; i < mixed.size(); ++i) {
    mixed[i] = static_cast<int32_t>(
        platform::RoundHalfEven(w * first[i] / 255.0 + second[i] * (255 - w) / 255.0));
  }
  return ColourOf(mixed);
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
  const platform::Selection selected(cHdc, pen.get());
  MoveToEx(cHdc, X, Y, nullptr);
  LineTo(cHdc, Width, Height);
}

void DrawGradient(Color& lEndColor, Color& lStartcolor, int32_t X, int32_t Y, int32_t X2,
                  int32_t Y2, HDC hdc, bool bH) {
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
  std::array<float, 3> step{};
  if (n != 0) {
    for (size_t c = 0; c < step.size(); ++c) {
      step[c] = static_cast<float>(s[c] - e[c]) / static_cast<float>(n);
    }
  }
  for (int64_t i = 0; i <= n; ++i) {
    Channels line{};
    for (size_t c = 0; c < line.size(); ++c) {
      line[c] = static_cast<int32_t>(platform::RoundHalfEven(
          static_cast<double>(e[c]) + static_cast<double>(i) * static_cast<double>(step[c])));
    }
    if (bH) {
      const auto x = static_cast<int32_t>(X + i);
      DrawLine(x, Y, x, Y2, hdc, ColourOf(line));
    } else {
      const auto y = static_cast<int32_t>(Y + i);
      DrawLine(X, y, X2, y, hdc, ColourOf(line));
    }
  }
}

}  // namespace updater
