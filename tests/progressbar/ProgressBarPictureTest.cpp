#include <gtest/gtest.h>

#include <array>
#include <string>

#include "main/progressbar/ProgressBar.h"
#include "main/progressbar/ProgressBarThemes.h"
#include "tests/progressbar/BarTestSupport.h"
#include "tests/support/Screenshot.h"

using namespace sarvinel;
using bartest::PixelPlace;
using bartest::Rgb;

// The ten themes, enabled on the left and greyed on the right, each with a caption in one of
// the five looks, for people to look at; in the window's picture each bar shows its outline on
// all four sides and its black caption.
TEST(ProgressBarPicture, TenThemesEnabledAndGreyed) {
  constexpr const char* kLooks[] = {"plain", "raised", "sunken", "outline", "shadow"};
  constexpr int kBarWidth = 273;
  constexpr int kBarHeight = 17;
  constexpr int kRowHeight = 24;
  std::array<ProgressBar, 20> bars;
  TestForm form([&](TestForm& f) {
    for (size_t i = 0; i < bars.size(); ++i) {
      const int column = static_cast<int>(i % 2);
      const int row = static_cast<int>(i / 2);
      ASSERT_TRUE(bars[i].CreateNew(
          f, PixelPlace(8 + column * (kBarWidth + 8), 8 + row * kRowHeight, kBarWidth, kBarHeight),
          "pg"));
    }
  });
  ASSERT_TRUE(form.Load());
  form.Move(0, 0, (kBarWidth * 2 + 24) * platform::kTwipsPerPixel,
            (10 * kRowHeight + 16) * platform::kTwipsPerPixel);
  for (size_t i = 0; i < bars.size(); ++i) {
    ProgressBar& bar = bars[i];
    const int theme = static_cast<int>(i / 2) + 1;
    const int look = (theme - 1) % 5 + 1;
    bar.SetPBSCustomeColor1(Rgb(230, 120, 20));
    bar.SetPBSCustomeColor2(Rgb(40, 60, 90));
    bar.SetTheme(theme);
    bar.SetTextEffect(look);
    bar.SetTextFont(platform::Font{"MS Sans Serif", 8.25});
    bar.SetText("Theme " + std::to_string(theme) + ", " + kLooks[look - 1] + ", 57 of 100");
    bar.SetValue(57);
    bar.SetEnabled(i % 2 == 0);
  }
  form.ShowAndPaint();
  const testsupport::WindowPicture picture(form.hWnd());
  ASSERT_TRUE(picture.Taken());
  EXPECT_TRUE(picture.Save(testsupport::ScreenshotPath("progressbar-themes")));
  for (size_t i = 0; i < bars.size(); ++i) {
    const int theme = static_cast<int>(i / 2) + 1;
    const bool enabled = i % 2 == 0;
    SCOPED_TRACE(testing::Message() << "theme " << theme << (enabled ? "" : " greyed"));
    const int left = 8 + static_cast<int>(i % 2) * (kBarWidth + 8);
    const int top = 8 + static_cast<int>(i / 2) * kRowHeight;
    const platform::Color outline = bartest::ThemeColoursOf(theme)[16];
    const platform::Color shown = enabled ? outline : GreyOf(outline);
    // The last row and column that the rounded window shows.
    EXPECT_EQ(picture.ClientPixel(left + kBarWidth / 2, top), shown);
    EXPECT_EQ(picture.ClientPixel(left + kBarWidth / 2, top + kBarHeight - 2), shown);
    EXPECT_EQ(picture.ClientPixel(left, top + kBarHeight / 2), shown);
    EXPECT_EQ(picture.ClientPixel(left + kBarWidth - 2, top + kBarHeight / 2), shown);
    // The caption's own colour, black (also greyed), lies in no theme's gradients.
    EXPECT_GT(picture.CountInClient(Rgb(0, 0, 0), left, top, left + kBarWidth, top + kBarHeight),
              20);
  }
}
