/*
 * Turns twips and design colours into pixels and GDI colours.
 */
#include "platform/Units.h"

#include "platform/Numbers.h"

namespace platform {

int TwipsToPixels(int twips) {
  return static_cast<int>(RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

COLORREF ToColorRef(Color color) {
  if (color & kSystemColorFlag) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

RECT ToPixels(const Place& place) {
  const int left = TwipsToPixels(place.left);
  const int top = TwipsToPixels(place.top);
  // Rounding the size apart from the corner keeps its pixel size wherever placed: left 22 and
  // width 22 twips give 1 and 1, right 2.
  return RECT{left, top, left + TwipsToPixels(place.width), top + TwipsToPixels(place.height)};
}

}  // namespace platform
