#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "main/progressbar/ProgressBar.h"
#include "main/progressbar/ProgressBarThemes.h"
#include "tests/progressbar/BarTestSupport.h"

using namespace sarvinel;
using bartest::kNavy;
using bartest::kOrange;
using bartest::PixelOf;
using bartest::PixelPlace;
using bartest::Rgb;
using bartest::ThemeColoursOf;

namespace {

// `expected` within one step per channel: a gradient's rows between its edges are rounded by
// the platform.
testing::AssertionResult Near(Color actual, Color expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 1) {
      return testing::AssertionFailure()
             << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return testing::AssertionSuccess();
}

// The colour a fraction `t` of the way from `from` to `to`.
Color Mix(Color from, Color to, double t) {
  Color mixed = 0;
  for (int shift : {0, 8, 16}) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    mixed |= static_cast<Color>(a + (b - a) * t + 0.5) << shift;
  }
  return mixed;
}

bartest::ThemeEntries Expected(int32_t theme, bool enabled) {
  bartest::ThemeEntries colours = ThemeColoursOf(theme);
  if (!enabled) {
    for (Color& colour : colours) colour = GreyOf(colour);
  }
  return colours;
}

}  // namespace

TEST(ProgressBarThemes, GreyOfLetsTheBitsBelowEachChannelTakePart) {
  const struct {
    Color colour, grey;
  } cases[] = {
      {Rgb(248, 246, 242), Rgb(246, 246, 246)},  // green and blue each round up
      {Rgb(23, 139, 211), Rgb(125, 125, 125)},   // theme 8's outline
      {Rgb(200, 200, 200), Rgb(201, 201, 201)},  // the grey of a grey is not always itself
      {Rgb(255, 255, 255), Rgb(255, 255, 255)},  // limited to 255
      {Rgb(0, 0, 0), Rgb(0, 0, 0)},
      {Rgb(128, 10, 0), Rgb(46, 46, 46)},  // red exactly 128: green stays even (10)
      {Rgb(129, 10, 0), Rgb(47, 47, 47)},  // red above 128: green reads as 11
  };
  for (const auto& c : cases) EXPECT_EQ(GreyOf(c.colour), c.grey) << std::hex << c.colour;
}

TEST(ProgressBarThemes, EachThemeLoadsItsTableAndOthersKeepTheLast) {
  EXPECT_EQ(Lighten(Rgb(100, 200, 0), 80), Rgb(180, 255, 80));

  ThemeColourTable colours{};
  for (int32_t theme = 1; theme <= 10; ++theme) {
    LoadThemeColours(theme, kOrange, kNavy, colours);
    const bartest::ThemeEntries expected = ThemeColoursOf(theme);
    for (size_t entry = 0; entry < colours.size(); ++entry) {
      EXPECT_EQ(colours[entry], expected[entry]) << "theme " << theme << ", entry " << entry;
    }
  }

  LoadThemeColours(8, 0, 0, colours);
  EXPECT_EQ(colours[0], Rgb(250, 253, 254));
  EXPECT_EQ(colours[13], Rgb(63, 112, 233));
  EXPECT_EQ(colours[16], Rgb(23, 139, 211));
  const ThemeColourTable theme8 = colours;
  for (int32_t outside : {0, 11, -1}) {
    LoadThemeColours(outside, kOrange, kNavy, colours);
    EXPECT_EQ(colours, theme8) << outside;
  }
}

TEST(ProgressBarGeometry, FillLengthAndBandsFollowTheSize) {
  // The scale starts at 0, whatever Min is; halves go to the even neighbour.
  EXPECT_EQ(FillLength(1, 273, 17, Percentage(50, 100)), 136);
  EXPECT_EQ(FillLength(1, 273, 17, Percentage(100, 100)), 273);
  EXPECT_EQ(FillLength(2, 17, 273, Percentage(57, 100)), 156);
  EXPECT_EQ(Percentage(5, 0), std::nullopt);
  EXPECT_EQ(FillLength(1, 273, 17, std::nullopt), 0);

  const auto horizontal = GradientBands(1, 273, 17, 136, true);
  ASSERT_EQ(horizontal.size(), 4u);
  EXPECT_EQ(horizontal[0].area.bottom, 8);  // 8.5 rounds to 8
  EXPECT_EQ(horizontal[1].area.top, 8);
  EXPECT_EQ(horizontal[1].area.bottom, 17);
  EXPECT_EQ(horizontal[3].area.right, 136);
  EXPECT_EQ(horizontal[3].direction, static_cast<ULONG>(GRADIENT_FILL_RECT_V));

  const auto vertical = GradientBands(2, 17, 273, 156, true);
  ASSERT_EQ(vertical.size(), 4u);
  EXPECT_EQ(vertical[3].area.left, 8);
  EXPECT_EQ(vertical[3].area.bottom, 156);
  EXPECT_EQ(vertical[3].direction, static_cast<ULONG>(GRADIENT_FILL_RECT_H));

  EXPECT_EQ(GradientBands(1, 273, 17, 0, false).size(), 2u);  // Value 0: no fill
  EXPECT_TRUE(GradientBands(3, 273, 17, 136, true).empty());
}

// Both orientations, every theme, enabled and greyed, empty, 57 % and full: the outline on all
// four sides, and the fill and the background where each band starts and a row or column into
// the first band.
TEST(ProgressBar, PaintsEachThemeAtChosenPixels) {
  constexpr int kLong = 200;
  constexpr int kShort = 20;
  constexpr int kMiddle = 10;  // where the second band starts
  ProgressBar across, down;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(across.CreateNew(f, PixelPlace(0, 0, kLong, kShort), "across"));
    ASSERT_TRUE(down.CreateNew(f, PixelPlace(250, 0, kShort, kLong), "down"));
  });
  ASSERT_TRUE(form.Load());
  for (ProgressBar* bar : {&across, &down}) {
    bar->SetTextStyle(0);  // no caption over the pixels
    bar->SetPBSCustomeColor1(kOrange);
    bar->SetPBSCustomeColor2(kNavy);
  }
  down.SetOrientations(2);

  for (int32_t theme = 1; theme <= 10; ++theme) {
    for (bool enabled : {true, false}) {
      for (int32_t value : {0, 57, 100}) {
        SCOPED_TRACE(testing::Message()
                     << "theme " << theme << (enabled ? "" : " greyed") << " " << value << "%");
        const bartest::ThemeEntries c = Expected(theme, enabled);
        const int fill = value * kLong / 100;  // 0, 114, 200: no halves here
        const int filledAt = fill / 2;
        const int emptyAt = (fill + kLong) / 2;
        for (ProgressBar* bar : {&across, &down}) {
          bar->SetTheme(theme);
          bar->SetEnabled(enabled);
          bar->SetValue(value);
        }
        // (along, across) in the bar's own directions.
        const auto at = [&](ProgressBar& bar, int along, int side) {
          return &bar == &across ? PixelOf(bar, along, side) : PixelOf(bar, side, along);
        };
        for (ProgressBar* bar : {&across, &down}) {
          SCOPED_TRACE(bar == &across ? "horizontal" : "vertical");
          // The outline runs along the last row and column that the rounded window shows.
          EXPECT_EQ(at(*bar, kLong / 2, 0), c[16]);
          EXPECT_EQ(at(*bar, kLong / 2, kShort - 2), c[16]);
          EXPECT_EQ(at(*bar, 0, kMiddle), c[16]);
          EXPECT_EQ(at(*bar, kLong - 2, kMiddle), c[16]);
          if (fill > 0) {
            EXPECT_EQ(at(*bar, filledAt, kMiddle), c[12]);
            EXPECT_TRUE(Near(at(*bar, filledAt, 1), Mix(c[8], c[10], 1.0 / kMiddle)));
          }
          if (fill < kLong) {
            EXPECT_EQ(at(*bar, emptyAt, kMiddle), c[4]);
            EXPECT_TRUE(Near(at(*bar, emptyAt, 1), Mix(c[0], c[2], 1.0 / kMiddle)));
          }
          if (value == 57) {  // the fill ends exactly
            EXPECT_EQ(at(*bar, fill - 1, kMiddle), c[12]);
            EXPECT_EQ(at(*bar, fill, kMiddle), c[4]);
          }
        }
      }
    }
  }
}

TEST(ProgressBar, ThemeOutsideTheRangeKeepsThePreviousColours) {
  ProgressBar bar, neverThemed;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, 200, 20), "pg"));
    ASSERT_TRUE(neverThemed.Create(f, {kProgressBarClassName,
                                       "pg0",
                                       PixelPlace(0, 30, 200, 20),
                                       {{"Theme", 0}, {"TextStyle", 0}}}));
  });
  ASSERT_TRUE(form.Load());
  bar.SetTextStyle(0);
  bar.SetTheme(8);
  bar.SetTheme(11);
  EXPECT_EQ(PixelOf(bar, 150, 10), Rgb(199, 230, 249));
  EXPECT_EQ(PixelOf(bar, 50, 10), Rgb(63, 112, 233));

  // Without a valid theme ever, everything but the caption is black.
  EXPECT_EQ(PixelOf(neverThemed, 150, 10), Rgb(0, 0, 0));
  EXPECT_EQ(PixelOf(neverThemed, 50, 10), Rgb(0, 0, 0));
  EXPECT_EQ(PixelOf(neverThemed, 100, 0), Rgb(0, 0, 0));
}

TEST(ProgressBar, WindowIsRoundedByRoundedValue) {
  ProgressBar bar;
  TestForm form(
      [&](TestForm& f) { ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, 200, 20), "pg")); });
  ASSERT_TRUE(form.Load());
  const auto inShape = [&](int x, int y) {
    const platform::OwnedRegion shape(CreateRectRgn(0, 0, 0, 0));
    GetWindowRgn(bar.hWnd(), shape.get());
    return PtInRegion(shape.get(), x, y) != FALSE;
  };
  EXPECT_FALSE(inShape(0, 0));
  EXPECT_TRUE(inShape(100, 10));
  bar.SetRoundedValue(0);
  EXPECT_TRUE(inShape(0, 0));
}
