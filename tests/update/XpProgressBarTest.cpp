// The progress bar as a control: its value and percentage, what each setter tells the host and
// draws, its stored property set, its back buffer, and a picture of its looks.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/PropertySet.h"
#include "tests/platform/TestForm.h"
#include "tests/support/Screenshot.h"
#include "tests/update/XpBarTestSupport.h"
#include "update/XP_ProgressBar.h"

namespace {

using namespace updater;
using platform::PropertySet;
using xpbartest::kGreen;
using xpbartest::kWhite;
using xpbartest::PixelPlace;

constexpr Color kMarker = RGB(255, 0, 255);  // a pixel no draw leaves

Color SurfacePixel(const XP_ProgressBar& bar, int x, int y) {
  return GetPixel(bar.SurfaceDC(), x, y);
}

platform::Picture Checkers() {
  platform::Canvas pattern(8, 8, RGB(0, 0, 160));
  pattern.Fill(RECT{0, 0, 4, 4}, RGB(255, 200, 0));
  pattern.Fill(RECT{4, 4, 8, 8}, RGB(255, 200, 0));
  return pattern.Finish();
}

TEST(XpProgressBarValue, PercentIsMadeFromValueAndReadBackByTheirRules) {
  const struct {
    int32_t value, min, max;
    int32_t percent, readBack;
  } cases[] = {
      {50, 0, 100, 50, 50},    {-1, 0, 100, -1, -1}, {150, 0, 100, 150, 150},
      {50, 0, 200, 25, 50},    {50, 10, 100, 60, 6}, {5, 10, 100, 15, 2},  // below Min
      {300, 0, 200, 150, 300},                                             // above Max
      {50, 50, 50, 150, 2},    {0, 50, 50, 50, 0},                         // Max equal to Min
      {1, 0, 8, 12, 1},        {3, 0, 8, 38, 3},                           // halves to even
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " on " + std::to_string(c.min) + " .. " +
                 std::to_string(c.max));
    EXPECT_EQ(PercentOfValue(c.value, c.min, c.max), c.percent);
    EXPECT_EQ(ValueOfPercent(c.percent, c.min, c.max), c.readBack);
  }
  EXPECT_EQ(PercentOfValue(21474836, 0, 100), 21474836);
  EXPECT_THROW(PercentOfValue(21474837, 0, 100), std::overflow_error);  // x 100 leaves 32 bits
  EXPECT_THROW(PercentOfValue(-21474837, 0, 100), std::overflow_error);
  EXPECT_THROW(PercentOfValue(21474836, 100, 1), std::overflow_error);  // so does the sum
  EXPECT_THROW(PercentOfValue(5, 0, 0), std::domain_error);
  EXPECT_THROW(ValueOfPercent(-2147483600, 0, 200), std::overflow_error);
}

class XpProgressBarTest : public testing::Test {
 protected:
  // A bar of the wizard's size placed anew on a form.
  void SetUp() override {
    form_ = std::make_unique<TestForm>(
        [&](TestForm& f) { ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, 361, 17), "bar")); });
    ASSERT_TRUE(form_->Load());
  }

  XP_ProgressBar bar;
  std::unique_ptr<TestForm> form_;
};

TEST_F(XpProgressBarTest, PercentAbove100IsDrawnAsFullAndErrorsLeaveItAsItWas) {
  bar.SetShowText(true);
  bar.SetValue(150);
  EXPECT_EQ(bar.Percent(), 100);
  EXPECT_EQ(bar.Value(), 100);
  bar.SetValue(-1);  // nothing raises it to 0
  EXPECT_EQ(bar.Percent(), -1);
  EXPECT_EQ(bar.Value(), -1);

  SetPixelV(bar.SurfaceDC(), 0, 8, kMarker);
  EXPECT_THROW(bar.SetValue(21474837), std::overflow_error);
  bar.SetMax(0);
  EXPECT_THROW(bar.SetValue(5), std::domain_error);
  EXPECT_EQ(bar.Percent(), -1);
  EXPECT_EQ(SurfacePixel(bar, 0, 8), kMarker);  // nothing was drawn
}

TEST_F(XpProgressBarTest, SettersTellTheHostAndDrawAsTheirTableSays) {
  struct Told {
    std::string name;
    bool beforeTheDraw;
  };
  std::vector<Told> told;
  bar.PropertyChanged = [&](std::string_view name) {
    told.push_back({std::string(name), SurfacePixel(bar, 0, 8) == kMarker});
  };
  const platform::Picture picture = Checkers();
  const struct {
    const char* property;
    std::function<void()> set;
    bool tells;
    bool draws;
  } cases[] = {
      {"Value", [&] { bar.SetValue(40); }, false, true},
      {"Min", [&] { bar.SetMin(5); }, true, false},
      {"Max", [&] { bar.SetMax(200); }, true, false},
      {"Color", [&] { bar.SetColor(kGreen); }, false, true},
      {"Font",
       [&] {
         bar.SetFont(platform::Font{"Tahoma", 10});
       },
       false, false},
      {"Image", [&] { bar.SetImage(picture); }, true, true},
      {"BrushStyle", [&] { bar.SetBrushStyle(HS_CROSS); }, true, false},
      {"Orientation", [&] { bar.SetOrientation(1); }, true, true},
      {"Scrolling", [&] { bar.SetScrolling(Flat); }, true, true},
      {"ShowText", [&] { bar.SetShowText(true); }, true, true},
      {"hwnd", [&] { bar.SetHwnd(bar.hWnd()); }, false, false},
      {"hdc", [&] { bar.SetHdc(bar.SurfaceDC()); }, false, false},
      // A new size makes the drawing target anew; the picture waits for the next draw.
      {"size", [&] { bar.Move(PixelPlace(0, 0, 400, 20)); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    told.clear();
    SetPixelV(bar.SurfaceDC(), 0, 8, kMarker);
    c.set();
    EXPECT_EQ(SurfacePixel(bar, 0, 8) != kMarker, c.draws);
    ASSERT_EQ(told.size(), c.tells ? 1u : 0u);
    if (c.tells) {
      EXPECT_EQ(told[0].name, c.property);
      EXPECT_TRUE(told[0].beforeTheDraw);
    }
  }
}

TEST_F(XpProgressBarTest, ColourIsHeldTranslatedAndAlwaysStored) {
  EXPECT_EQ(bar.Color(), GetSysColor(COLOR_HIGHLIGHT));
  // A bar placed anew holds BrushStyle 0, not the stored default 4, and the translated
  // highlight colour, never the system colour's number.
  const PropertySet saved = bar.SaveProperties();
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved.ReadFont("Font", platform::Font{"none", 1}), platform::Font{});
  EXPECT_EQ(saved.ReadInteger("BrushStyle", 4), 0);
  EXPECT_EQ(saved.ReadColor("Color", 0x8000000D), GetSysColor(COLOR_HIGHLIGHT));

  bar.SetColor(0x80000005);
  EXPECT_EQ(bar.Color(), GetSysColor(COLOR_WINDOW));
}

TEST_F(XpProgressBarTest, SavedPropertiesLoadBackAsTheyWere) {
  const platform::Picture picture = Checkers();
  bar.SetFont(platform::Font{"Tahoma", 10, true});
  bar.SetBrushStyle(HS_CROSS);
  bar.SetColor(kGreen);
  bar.SetImage(picture);
  bar.SetMax(200);
  bar.SetMin(10);
  bar.SetOrientation(1);
  bar.SetScrolling(12);  // no look of its own: kept, drawn as XPContinuous
  bar.SetShowText(true);
  bar.SetValue(50);  // 50 x 100 / 200 + 10
  ASSERT_EQ(bar.Percent(), 35);
  const PropertySet saved = bar.SaveProperties();
  EXPECT_EQ(saved.ReadInteger("Scrolling", 0), 12);
  EXPECT_EQ(saved.ReadInteger("Value", 0), 35);  // the percentage itself

  XP_ProgressBar copy;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(
        copy.Create(f, {kXpProgressBarClassName, "copy", PixelPlace(0, 0, 361, 17), saved}));
  });
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(copy.Font(), (platform::Font{"Tahoma", 10, true}));
  EXPECT_EQ(copy.Color(), kGreen);
  EXPECT_EQ(copy.Image(), picture);
  EXPECT_EQ(copy.Max(), 200);
  EXPECT_EQ(copy.Min(), 10);
  EXPECT_EQ(copy.Orientation(), 1);
  EXPECT_EQ(copy.Scrolling(), 12);
  EXPECT_TRUE(copy.ShowText());
  EXPECT_EQ(copy.Percent(), 35);  // not scaled again by Max and Min
  EXPECT_EQ(copy.SaveProperties().ReadInteger("BrushStyle", 4), HS_CROSS);
  EXPECT_EQ(copy.SaveProperties().size(), saved.size());
}

TEST(XpProgressBarProperties, AValueOfAnotherKindEndsTheReading) {
  XP_ProgressBar bar;
  TestForm form([&](TestForm& f) {
    EXPECT_THROW(
        (void)bar.Create(f, {kXpProgressBarClassName,
                             "bar",
                             PixelPlace(0, 0, 361, 17),
                             {{"Orientation", 1}, {"Scrolling", "Flat"}, {"ShowText", true}}}),
        std::invalid_argument);
  });
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(bar.Orientation(), 1);  // read before
  EXPECT_EQ(bar.Scrolling(), XPBlocks);
  EXPECT_FALSE(bar.ShowText());  // never read
}

// A host may give the bar another window: the bar draws that window's client rectangle, and
// leaves the window to its owner.
TEST_F(XpProgressBarTest, AWindowGivenToTheBarIsBorrowedForItsRectangle) {
  EXPECT_EQ(bar.hwnd(), bar.hWnd());
  HWND narrow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 17, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(narrow);
  bar.SetColor(kGreen);
  bar.SetHwnd(narrow);
  EXPECT_EQ(bar.hwnd(), narrow);
  bar.SetValue(100);

  const xpbartest::DrawnBar expected(100, 17, xpbartest::Look(XPBlocks, 100));
  int differing = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 100; ++x) differing += SurfacePixel(bar, x, y) != expected.At(x, y);
  EXPECT_EQ(differing, 0);
  form_.reset();  // the bar's window goes
  EXPECT_TRUE(IsWindow(narrow));
  DestroyWindow(narrow);
}

TEST_F(XpProgressBarTest, BackBufferFollowsTheBarWhenItGrows) {
  const XpBackBuffer& buffer = bar.BackBuffer();
  EXPECT_TRUE(bar.UseBuffer());
  EXPECT_EQ(bar.hdc(), buffer.MemoryDC());
  EXPECT_EQ(buffer.Width(), 361);
  EXPECT_EQ(buffer.Height(), 17);

  const struct {
    int width, height;
    int bufferWidth, bufferHeight;
  } steps[] = {{400, 20, 400, 20}, {100, 10, 400, 20}, {500, 10, 500, 10}};
  for (const auto& s : steps) {
    bar.Move(PixelPlace(0, 0, s.width, s.height));
    EXPECT_EQ(buffer.Width(), s.bufferWidth);
    EXPECT_EQ(buffer.Height(), s.bufferHeight);
    EXPECT_EQ(bar.hdc(), buffer.MemoryDC());
  }
}

// A bitmap maker that the system stands behind until a test makes it refuse.
bool refuseBitmaps = false;
HBITMAP WINAPI RefusableBitmap(HDC display, int width, int height) {
  return refuseBitmaps ? nullptr : CreateCompatibleBitmap(display, width, height);
}

TEST(XpProgressBarBuffer, WithoutABackBufferTheBarDrawsStraightOntoItsSurface) {
  XP_ProgressBar bar(&RefusableBitmap);
  TestForm form(
      [&](TestForm& f) { ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, 361, 17), "bar")); });
  ASSERT_TRUE(form.Load());
  ASSERT_NE(bar.BackBuffer().MemoryDC(), nullptr);
  bar.SetColor(kGreen);

  refuseBitmaps = true;
  bar.Move(PixelPlace(0, 0, 400, 20));  // grown: the old buffer goes, no new one comes
  refuseBitmaps = false;
  EXPECT_EQ(bar.BackBuffer().MemoryDC(), nullptr);
  EXPECT_EQ(bar.BackBuffer().Width(), 0);
  EXPECT_EQ(bar.hdc(), bar.SurfaceDC());
  EXPECT_TRUE(bar.UseBuffer());
  bar.SetColor(RGB(200, 0, 0));
  EXPECT_EQ(SurfacePixel(bar, 5, 8), RGB(200, 0, 0));
  EXPECT_EQ(SurfacePixel(bar, 10, 8), kWhite);  // the first gap

  bar.Move(PixelPlace(0, 0, 361, 17));  // a buffer again, though smaller than the bar was
  EXPECT_EQ(bar.hdc(), bar.BackBuffer().MemoryDC());
  EXPECT_EQ(bar.BackBuffer().Width(), 361);
  bar.SetColor(kGreen);
  EXPECT_EQ(SurfacePixel(bar, 5, 7), kGreen);  // the tube's middle at this height

  refuseBitmaps = true;
  bar.Move(PixelPlace(0, 0, 420, 20));
  refuseBitmaps = false;
  ASSERT_EQ(bar.hdc(), bar.SurfaceDC());
  // Setting the drawing target makes it anew at the bar's size, whatever it is given.
  bar.SetHdc(bar.SurfaceDC());
  EXPECT_EQ(bar.hdc(), bar.BackBuffer().MemoryDC());
  EXPECT_NE(bar.hdc(), bar.SurfaceDC());
  EXPECT_EQ(bar.BackBuffer().Width(), 420);
  EXPECT_EQ(bar.BackBuffer().Height(), 20);
}

// The ten looks at 0, 35 and 100 percent with their text, and the XP looks standing at 35
// percent, for people to look at; each shows its frame, ground and text in the window.
TEST(XpProgressBarPicture, TenLooksAtThreeLevels) {
  constexpr int kBarWidth = 241;
  constexpr int kBarHeight = 17;
  constexpr int kRow = 24;
  constexpr int32_t kLevels[] = {0, 35, 100};
  constexpr int kStandingLeft = 8 + 3 * (kBarWidth + 8);
  std::array<XP_ProgressBar, 30> lying;
  std::array<XP_ProgressBar, 3> standing;
  const platform::Picture pattern = Checkers();
  TestForm form([&](TestForm& f) {
    for (size_t i = 0; i < lying.size(); ++i) {
      const int column = static_cast<int>(i % 3);
      const int row = static_cast<int>(i / 3);
      ASSERT_TRUE(lying[i].CreateNew(
          f, PixelPlace(8 + column * (kBarWidth + 8), 8 + row * kRow, kBarWidth, kBarHeight),
          "bar"));
    }
    for (size_t i = 0; i < standing.size(); ++i) {
      ASSERT_TRUE(standing[i].CreateNew(
          f, PixelPlace(kStandingLeft + static_cast<int>(i) * 26, 8, kBarHeight, 10 * kRow - 7),
          "bar"));
    }
  });
  ASSERT_TRUE(form.Load());
  form.Move(0, 0, (kStandingLeft + 3 * 26 + 8) * platform::kTwipsPerPixel,
            (10 * kRow + 16) * platform::kTwipsPerPixel);
  for (size_t i = 0; i < lying.size(); ++i) {
    XP_ProgressBar& bar = lying[i];
    bar.SetColor(kGreen);
    bar.SetBrushStyle(HS_DIAGCROSS);
    bar.SetImage(pattern);
    bar.SetShowText(true);
    bar.SetScrolling(static_cast<int32_t>(i / 3));
    bar.SetValue(kLevels[i % 3]);
  }
  for (size_t i = 0; i < standing.size(); ++i) {
    standing[i].SetColor(kGreen);
    standing[i].SetOrientation(1);
    standing[i].SetScrolling(static_cast<int32_t>(i));
    standing[i].SetValue(35);
  }
  form.ShowAndPaint();
  const testsupport::WindowPicture picture(form.hWnd());
  ASSERT_TRUE(picture.Taken());
  EXPECT_TRUE(picture.Save(testsupport::ScreenshotPath("xp-progressbar-looks")));

  // In the window's picture: the dark frame of the XP looks and of Glossy on all four sides;
  // below 100 percent the ground the fill has not reached yet, black for Dark and white for the
  // looks that leave it bare, and the text, black, or light grey beside Dark's bar.
  constexpr Color kXpFrame = RGB(0x68, 0x68, 0x68);
  constexpr Color kDarkText = RGB(0xC0, 0xC0, 0xC0);
  const auto frameOnFourSides = [&](int left, int top, int width, int height) {
    return picture.ClientPixel(left + width / 2, top) == kXpFrame &&
           picture.ClientPixel(left + width / 2, top + height - 1) == kXpFrame &&
           picture.ClientPixel(left, top + height / 2) == kXpFrame &&
           picture.ClientPixel(left + width - 1, top + height / 2) == kXpFrame;
  };
  for (size_t i = 0; i < lying.size(); ++i) {
    const int32_t look = static_cast<int32_t>(i / 3);
    const int32_t level = kLevels[i % 3];
    SCOPED_TRACE(testing::Message() << "look " << look << " at " << level << " %");
    const int left = 8 + static_cast<int>(i % 3) * (kBarWidth + 8);
    const int top = 8 + static_cast<int>(i / 3) * kRow;
    const bool xpFrame = look <= 2 || look == 9;
    EXPECT_EQ(xpFrame, frameOnFourSides(left, top, kBarWidth, kBarHeight));
    // At 100 percent Dark's and Glossy's text lies over the bar, in the bar's own text colours.
    if (level == 100) continue;
    const Color bare = picture.ClientPixel(left + kBarWidth - 10, top + kBarHeight / 2);
    if (look == 6) {
      EXPECT_EQ(xpbartest::kBlack, bare);
    } else if (look != 5 && look != 9) {
      EXPECT_EQ(kWhite, bare);
    }
    // Inside the edges, where the platform's edges draw nothing.
    EXPECT_GE(picture.CountInClient(look == 6 ? kDarkText : xpbartest::kBlack, left + 3, top + 3,
                                    left + kBarWidth - 3, top + kBarHeight - 3),
              8);
  }
  for (size_t i = 0; i < standing.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "standing look " << i);
    EXPECT_TRUE(
        frameOnFourSides(kStandingLeft + static_cast<int>(i) * 26, 8, kBarHeight, 10 * kRow - 7));
  }
}

}  // namespace
