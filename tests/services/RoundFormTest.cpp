// The rounded region of a borderless window and its navy frame.
#include <gtest/gtest.h>
#include <windows.h>

#include "main/services/ROUND_FORM.h"
#include "platform/Canvas.h"
#include "platform/Handles.h"
#include "tests/platform/TestForm.h"

using sarvinel::ROUND_FORM;

namespace {

// The frame's navy blue: red 0, green 0, blue 128.
constexpr COLORREF kNavy = RGB(0, 0, 128);

// A borderless test window of `width` x `height` pixels.
class SizedForm : public TestForm {
 public:
  SizedForm(int width, int height) {
    EXPECT_TRUE(Load());
    Move(0, 0, width * platform::kTwipsPerPixel, height * platform::kTwipsPerPixel);
  }
};

// The window's region, owned by the test.
platform::OwnedRegion RegionOf(HWND window) {
  platform::OwnedRegion region(CreateRectRgn(0, 0, 0, 0));
  EXPECT_NE(ERROR, GetWindowRgn(window, region.get()));
  return region;
}

TEST(RoundForm, TheMainWindowsSizeGetsTwelvePixelCorners) {
  SizedForm form(698, 531);
  ROUND_FORM round;
  round.RoundForm(form.hWnd(), 12, 1.0, 1.0);
  const platform::OwnedRegion region = RegionOf(form.hWnd());
  // As the system makes rounded regions, the right and bottom edges of the rectangle from
  // (0, 0) to (698, 531) lie just outside it.
  const struct {
    POINT at;
    bool inside;
  } points[] = {
      {{0, 0}, false},    {{1, 1}, false},     {{3, 3}, true},     {{6, 0}, true},
      {{0, 6}, true},     {{695, 1}, false},   {{693, 3}, true},   {{1, 528}, false},
      {{3, 526}, true},   {{695, 528}, false}, {{693, 526}, true}, {{349, 0}, true},
      {{349, 529}, true}, {{349, 530}, false}, {{696, 265}, true}, {{697, 265}, false},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(::testing::Message() << "(" << p.at.x << ", " << p.at.y << ")");
    EXPECT_EQ(p.inside, PtInRegion(region.get(), p.at.x, p.at.y) != FALSE);
  }
}

TEST(RoundForm, CornerZeroGivesARectangle) {
  SizedForm form(120, 80);
  ROUND_FORM round;
  round.RoundForm(form.hWnd(), 0, 1.0, 1.0);
  const platform::OwnedRegion region = RegionOf(form.hWnd());
  RECT box{};
  EXPECT_EQ(SIMPLEREGION, GetRgnBox(region.get(), &box));
  EXPECT_TRUE(PtInRegion(region.get(), 0, 0));
  EXPECT_TRUE(PtInRegion(region.get(), box.right - 1, box.bottom - 1));
}

// The frame's strokes are the border widths rounded to whole pixels, halves to even: the
// vertical strokes as wide as the first, the horizontal ones as high as the second.
TEST(RoundForm, BorderWidthsBecomeWholeStrokes) {
  const struct {
    double vertical, horizontal;
    int width, height;
  } cases[] = {{1.4, 2.5, 1, 2}, {2.5, 1.4, 2, 1}, {1.0, 1.0, 1, 1}};
  constexpr int kWidth = 60;
  constexpr int kHeight = 40;
  SizedForm form(kWidth, kHeight);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vertical << " x " << c.horizontal);
    ROUND_FORM round;
    round.RoundForm(form.hWnd(), 12, c.vertical, c.horizontal);
    platform::Canvas canvas(kWidth, kHeight, RGB(255, 255, 255));
    round.PaintFrame(canvas.dc());
    auto navy = [&](int x, int y) { return GetPixel(canvas.dc(), x, y) == kNavy; };
    int left = 0;
    while (navy(left, kHeight / 2)) ++left;
    int top = 0;
    while (navy(kWidth / 2, top)) ++top;
    EXPECT_EQ(c.width, left);
    EXPECT_EQ(c.height, top);
    EXPECT_FALSE(navy(kWidth / 2, kHeight / 2));
  }
}

}  // namespace
