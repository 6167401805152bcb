#pragma once
// The wizard's progress bar drawn onto memory bitmaps, and its colours.
#include <windows.h>

#include <cstdint>
#include <ostream>

#include "platform/Canvas.h"
#include "platform/Units.h"
#include "update/XP_ProgressBarLooks.h"

// Rectangles compared and printed by the tests (in the global namespace, where RECT is).
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace xpbartest {

using platform::Color;

// The wizard's bar colour: red 40, green 210, blue 43.
inline constexpr Color kGreen = 0x2BD228;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kBlack = 0x000000;
// The ground a canvas starts with, which no look paints.
inline constexpr COLORREF kUnpainted = RGB(255, 0, 255);

inline platform::Place PixelPlace(int x, int y, int width, int height) {
  constexpr int k = platform::kTwipsPerPixel;
  return {x * k, y * k, width * k, height * k};
}

inline updater::BarLook Look(int32_t scrolling, int32_t percent, int32_t orientation = 0) {
  return updater::BarLook{
      .Percent = percent, .Color = kGreen, .Scrolling = scrolling, .Orientation = orientation};
}

// One draw of a look onto a fresh memory bitmap of the given size.
class DrawnBar {
 public:
  DrawnBar(int width, int height, const updater::BarLook& look)
      : canvas_(width, height, kUnpainted) {
    updater::DrawBar(canvas_.dc(), RECT{0, 0, width, height}, look, drawing_);
  }
  Color At(int x, int y) const { return GetPixel(canvas_.dc(), x, y); }
  HDC dc() const { return canvas_.dc(); }
  int width() const { return canvas_.width(); }
  int height() const { return canvas_.height(); }
  const updater::BarDrawing& drawing() const { return drawing_; }

 private:
  platform::Canvas canvas_;
  updater::BarDrawing drawing_;
};

}  // namespace xpbartest
