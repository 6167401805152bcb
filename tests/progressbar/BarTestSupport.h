#pragma once
// Bars on a test form, placed in pixels, and the colours of their pictures.
#include <windows.h>

#include "main/progressbar/ProgressBar.h"
#include "platform/Units.h"
#include "tests/platform/TestForm.h"

namespace bartest {

inline platform::Place PixelPlace(int x, int y, int width, int height) {
  constexpr int k = platform::kTwipsPerPixel;
  return {x * k, y * k, width * k, height * k};
}

// A pixel of the bar's picture, as 0x00BBGGRR.
inline platform::Color PixelOf(const sarvinel::ProgressBar& bar, int x, int y) {
  return GetPixel(bar.SurfaceDC(), x, y);
}

constexpr platform::Color Rgb(int red, int green, int blue) {
  return static_cast<platform::Color>(red | (green << 8) | (blue << 16));
}

}  // namespace bartest
