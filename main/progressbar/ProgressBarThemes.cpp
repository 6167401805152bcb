/*
 * Builds the seventeen-entry colour table of a theme, either from a fixed table or from the two
 * custom colours. It also computes greyed and lightened colours, the percentage, the filled length
 * and the gradient rectangles of one redraw. None of the functions keeps state. Percentage feeds
 * FillLength, FillLength's result goes into GradientBands, and each band's start and end entries
 * index the table that LoadThemeColours filled.
 */
#include "main/progressbar/ProgressBarThemes.h"

#include <algorithm>
#include <array>

#include "platform/Numbers.h"

namespace sarvinel {

namespace {

// Packs the three channels through ColorOf, so the table below can stay constexpr.
constexpr Color Rgb(int red, int green, int blue) { return platform::ColorOf({red, green, blue}); }

// Themes 1 to 9: the colours of entries 0, 2, 4, ... 16.
constexpr std::array<std::array<Color, 9>, 9> kThemes{{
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
}};

constexpr int32_t kCustomTheme = 10;

// Entries 0, 2, ... 16 from nine colours; each odd entry repeats the one before.
void Fill(ThemeColourTable& colours, const std::array<Color, 9>& pairs) {
  // The index i / 2 pairs each even entry with the odd one after it. For example, entries 0 and 1
  // take pairs[0], and entry 16, the outline, takes pairs[8].
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = pairs[i / 2];
}

}  // namespace

void LoadThemeColours(int32_t theme, Color custom1, Color custom2, ThemeColourTable& colours) {
  if (theme >= 1 && theme < kCustomTheme) {
    // Theme numbers start at 1, so theme 1 reads row 0.
    Fill(colours, kThemes[static_cast<size_t>(theme - 1)]);
  } else if (theme == kCustomTheme) {
    // Turns a system colour into its current colour before channels are read and lightened.
    const Color bar = platform::ToColorRef(custom1);
    const Color background = platform::ToColorRef(custom2);
    // By role, the first background band runs from the background lightened by 180 to lightened by
    // 50. The second runs from the background itself to lightened by 80. The fill bands repeat
    // this with the bar colour, and the bar colour is also the outline.
    Fill(colours,
         {Lighten(background, 180), Lighten(background, 50), background, Lighten(background, 80),
          Lighten(bar, 180), Lighten(bar, 50), bar, Lighten(bar, 80), bar});
  }
}

Color GreyOf(Color colour) {
  const uint32_t c = platform::ToColorRef(colour);
  // Red is the low byte, read as it stands.
  const double red = c % 256;
  // Real divisions: the bits below a channel take part in its rounding.
  const double green = platform::RoundHalfEven((c % 65536) / 256.0);
  // For example, pure red (c = 255) gives green 255 / 256 ≈ 0.996, rounded to 1, and blue ≈ 0.004,
  // rounded to 0. The average (255 + 1 + 0) / 3 ≈ 85.3 rounds to 85.
  const double blue = platform::RoundHalfEven(c / 65536.0);
  const auto grey =
      static_cast<int>(std::min(255.0, platform::RoundHalfEven((red + green + blue) / 3)));
  return Rgb(grey, grey, grey);
}

Color Lighten(Color colour, int32_t amount) {
  const platform::Channels c = platform::ChannelsOf(platform::ToColorRef(colour));
  const auto raise = [amount](int32_t channel) {
    // The sum is taken in 64 bits, so an amount near the int32 limits cannot overflow. A negative
    // amount darkens, down to 0.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{channel} + amount, 0, 255));
  };
  return platform::ColorOf({raise(c.red), raise(c.green), raise(c.blue)});
}

std::optional<double> Percentage(int32_t value, int32_t max) {
  if (max == 0) return std::nullopt;
  // Floating-point division avoids integer truncation. For example, 1 of 3 gives 33.33…
  return value * 100.0 / max;
}

int32_t FillLength(int32_t orientation, int width, int height, std::optional<double> percentage) {
  if (!percentage) return 0;
  // Orientation 2 measures down the height. Every other orientation measures across the width.
  const int length = orientation == 2 ? height : width;
  // For example, a width of 200 at 37.5% gives 75 pixels.
  return platform::ToInt32Wrapping(length * *percentage / 100);
}

std::vector<GradientBand> GradientBands(int32_t orientation, int width, int height,
                                        int32_t fillLength, bool filled) {
  std::vector<GradientBand> bands;
  if (orientation == 1) {
    // Two bands one above the other, each shaded from its top to its bottom.
    const auto middle = static_cast<LONG>(platform::RoundHalfEven(height / 2.0));
    bands = {{{0, 0, width, middle}, GRADIENT_FILL_RECT_V, 0, 2},
             {{0, middle, width, height}, GRADIENT_FILL_RECT_V, 4, 6}};
    if (filled) {
      // The fill bands reuse the background split and start at 0, so they are painted over the
      // start of both background bands.
      bands.push_back({{0, 0, fillLength, middle}, GRADIENT_FILL_RECT_V, 8, 10});
      bands.push_back({{0, middle, fillLength, height}, GRADIENT_FILL_RECT_V, 12, 14});
    }
  } else if (orientation == 2) {
    // Two bands side by side, each shaded from its left to its right.
    const auto middle = static_cast<LONG>(platform::RoundHalfEven(width / 2.0));
    bands = {{{0, 0, middle, height}, GRADIENT_FILL_RECT_H, 0, 2},
             {{middle, 0, width, height}, GRADIENT_FILL_RECT_H, 4, 6}};
    if (filled) {
      // Here the fill length cuts each half at the same depth from the top, while the split itself
      // runs across the width.
      bands.push_back({{0, 0, middle, fillLength}, GRADIENT_FILL_RECT_H, 8, 10});
      bands.push_back({{middle, 0, width, fillLength}, GRADIENT_FILL_RECT_H, 12, 14});
    }
  }
  return bands;
}

}  // namespace sarvinel
