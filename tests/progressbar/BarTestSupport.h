#pragma once
// Bars on a test form, placed in pixels, the colours of their pictures, and the colours each
// theme paints with, written out here as the themes are designed.
#include <windows.h>

#include <array>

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

// The custom colours the tests give theme 10: an orange bar on a navy background.
constexpr platform::Color kOrange = Rgb(230, 120, 20);
constexpr platform::Color kNavy = Rgb(40, 60, 90);

using ThemeEntries = std::array<platform::Color, 17>;

// Entries 0 to 16 of `theme` 1 to 10, theme 10 made from kOrange and kNavy. Each odd entry
// repeats the entry before it.
inline ThemeEntries ThemeColoursOf(int theme) {
  // Entries 0, 2, 4, ... 16 of themes 1 to 9, then theme 10 as Lighten makes it from the bar
  // colour C1 and the background C2: C2 + 180, C2 + 50, C2, C2 + 80, C1 + 180, C1 + 50, C1,
  // C1 + 80, C1 (each channel at most 255).
  constexpr std::array<std::array<platform::Color, 9>, 10> kPairs{{
      {Rgb(248, 246, 242), Rgb(233, 227, 211), Rgb(226, 215, 182), Rgb(239, 233, 215),
       Rgb(251, 244, 223), Rgb(239, 213, 133), Rgb(203, 166, 57), Rgb(237, 224, 187),
       Rgb(204, 168, 62)},
      {Rgb(247, 248, 242), Rgb(231, 233, 211), Rgb(222, 226, 182), Rgb(237, 239, 215),
       Rgb(249, 251, 223), Rgb(230, 239, 133), Rgb(190, 203, 57), Rgb(233, 237, 187),
       Rgb(192, 204, 62)},
      {Rgb(242, 248, 243), Rgb(211, 233, 213), Rgb(182, 226, 186), Rgb(215, 239, 217),
       Rgb(223, 251, 225), Rgb(133, 239, 142), Rgb(57, 203, 70), Rgb(187, 237, 191),
       Rgb(62, 204, 74)},
      {Rgb(242, 248, 247), Rgb(211, 233, 231), Rgb(182, 226, 222), Rgb(215, 239, 237),
       Rgb(223, 251, 249), Rgb(133, 239, 230), Rgb(57, 203, 190), Rgb(187, 237, 233),
       Rgb(62, 204, 192)},
      {Rgb(243, 242, 248), Rgb(213, 211, 233), Rgb(186, 182, 226), Rgb(217, 215, 239),
       Rgb(225, 223, 251), Rgb(142, 133, 239), Rgb(70, 57, 203), Rgb(191, 187, 237),
       Rgb(74, 62, 204)},
      {Rgb(248, 242, 247), Rgb(233, 211, 231), Rgb(226, 182, 222), Rgb(239, 215, 237),
       Rgb(251, 223, 249), Rgb(239, 133, 230), Rgb(203, 57, 190), Rgb(237, 187, 233),
       Rgb(204, 62, 192)},
      {Rgb(248, 242, 242), Rgb(233, 211, 211), Rgb(226, 182, 182), Rgb(239, 215, 215),
       Rgb(251, 223, 223), Rgb(239, 133, 133), Rgb(203, 57, 57), Rgb(237, 187, 187),
       Rgb(204, 62, 62)},
      {Rgb(250, 253, 254), Rgb(228, 243, 252), Rgb(199, 230, 249), Rgb(237, 247, 253),
       Rgb(225, 247, 255), Rgb(67, 208, 255), Rgb(63, 112, 233), Rgb(63, 226, 246),
       Rgb(23, 139, 211)},
      {Rgb(231, 243, 232), Rgb(225, 219, 225), Rgb(179, 189, 179), Rgb(226, 238, 226),
       Rgb(223, 251, 223), Rgb(108, 255, 108), Rgb(26, 228, 26), Rgb(217, 244, 217),
       Rgb(188, 184, 188)},
      {Rgb(220, 240, 255), Rgb(90, 110, 140), kNavy, Rgb(120, 140, 170), Rgb(255, 255, 200),
       Rgb(255, 170, 70), kOrange, Rgb(255, 200, 100), kOrange},
  }};
  ThemeEntries entries{};
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = kPairs[theme - 1][i / 2];
  return entries;
}

}  // namespace bartest
