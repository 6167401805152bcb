// The main window's painted face, read from pictures of the window as it shows itself: every
// painted command lies inside the hot spot or label that answers it, and answers across the
// whole of what is painted; the collapsed views keep the right panel's frame whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "main/windows/frmAbout.h"
#include "platform/MessagePump.h"
#include "tests/support/Screenshot.h"
#include "tests/windows/MainWindowFixture.h"
#include "tests/windows/WindowClicks.h"

namespace {

using sarvinel::AboutWindow;
using sarvinel::testing::ClickAt;
using sarvinel::testing::ClickAtPoint;
using sarvinel::testing::PlaceOn;
using sarvinel::testing::WindowAt;
using testsupport::WindowPicture;

struct Columns {
  int left;
  int right;  // the last column, inclusive
};

class Painting : public sarvinel::testing::MainWindowFixture {
 protected:
  void SetUp() override {
    LoadWithoutLists();
    window.Show();
    platform::PumpPendingMessages();
  }
  void TearDown() override {
    AboutWindow().Destroy();
    MainWindowFixture::TearDown();
  }

  WindowPicture Picture() {
    platform::PumpPendingMessages();
    return WindowPicture(window.hWnd());
  }

  // The toolbar's three hot spots, from the left.
  std::vector<RECT> ToolbarHotSpots() const {
    return {PlaceOn(window.hWnd(), window.Label14), PlaceOn(window.hWnd(), window.Label17),
            PlaceOn(window.hWnd(), window.Label29)};
  }
};

// Whether anything is painted in column `x` between the rows `top` and `bottom` (exclusive):
// a pixel that differs from the toolbar's own colour in its row, which the toolbar shows at
// its right end, where the design puts nothing.
bool Inked(const WindowPicture& picture, int x, int top, int bottom) {
  constexpr int kPlainColumn = 600;
  for (int y = top; y < bottom; ++y) {
    if (picture.ClientPixel(x, y) != picture.ClientPixel(kPlainColumn, y)) return true;
  }
  return false;
}

// The extent of what is painted around the hot spot `spot`, in its rows: the widest group of
// painted columns no more than five apart, looking up to 16 columns beyond the hot spot.
Columns CaptionAround(const WindowPicture& picture, const RECT& spot) {
  Columns best{0, -1};
  Columns group{0, -1};
  for (int x = spot.left - 16; x < spot.right + 16; ++x) {
    if (!Inked(picture, x, spot.top, spot.bottom)) continue;
    if (group.right < group.left || x - group.right > 5) group = {x, x};
    group.right = x;
    if (group.right - group.left > best.right - best.left) best = group;
  }
  return best;
}

TEST_F(Painting, TheToolbarsCaptionsLieInsideTheirHotSpotsWithEvenGaps) {
  const WindowPicture picture = Picture();
  ASSERT_TRUE(picture.Taken());
  const std::vector<RECT> spots = ToolbarHotSpots();
  std::vector<Columns> captions;
  for (const RECT& spot : spots) {
    SCOPED_TRACE(::testing::Message() << "hot spot from x " << spot.left);
    const Columns caption = CaptionAround(picture, spot);
    ASSERT_GE(caption.right - caption.left, 20);  // a caption is painted there
    EXPECT_GE(caption.left, spot.left);
    EXPECT_LT(caption.right, spot.right);
    captions.push_back(caption);
  }
  const int firstGap = captions[1].left - captions[0].right;
  const int secondGap = captions[2].left - captions[1].right;
  EXPECT_LE(std::abs(firstGap - secondGap), 1) << firstGap << " and " << secondGap;

  // Around the hot spots, only one-pixel rules between them: nothing there looks like a button.
  const int top = spots[0].top - 6;
  const int bottom = spots[0].bottom + 6;
  auto inHotSpot = [&](int x) {
    for (const RECT& spot : spots) {
      if (x >= spot.left - 3 && x < spot.right + 3) return true;
    }
    return false;
  };
  // The window's frame takes its first and its last but one column.
  RECT client{};
  GetClientRect(window.hWnd(), &client);
  for (int x = 1; x < client.right - 2; ++x) {
    if (inHotSpot(x) || !Inked(picture, x, top, bottom)) continue;
    SCOPED_TRACE(::testing::Message() << "column " << x);
    EXPECT_FALSE(inHotSpot(x - 1) || inHotSpot(x + 1));
    EXPECT_FALSE(Inked(picture, x - 1, top, bottom) || Inked(picture, x + 1, top, bottom));
  }
}

// Clicks at both ends and at the middle of each painted caption reach its hot spot, which does
// what the caption says.
TEST_F(Painting, EachToolbarCaptionAnswersFromEndToEnd) {
  const WindowPicture picture = Picture();
  const std::vector<RECT> spots = ToolbarHotSpots();
  struct Place {
    const char* name;
    POINT at;
  };
  auto placesOn = [&](int button) {
    const Columns caption = CaptionAround(picture, spots[button]);
    const int y = (spots[button].top + spots[button].bottom) / 2;
    return std::vector<Place>{{"the caption's left end", {caption.left, y}},
                              {"the caption's middle", {(caption.left + caption.right) / 2, y}},
                              {"the caption's right end", {caption.right, y}}};
  };

  for (const Place& place : placesOn(1)) {
    SCOPED_TRACE(std::string("Opcije at ") + place.name);
    ASSERT_FALSE(window.pic3.Visible());
    EXPECT_EQ(window.Label17.hWnd(), ClickAtPoint(window.hWnd(), place.at));
    EXPECT_TRUE(window.pic3.Visible());
    ClickAt(window.hWnd(), window.Label11);  // back to the main page
  }
  for (const Place& place : placesOn(2)) {
    SCOPED_TRACE(std::string("O Nama at ") + place.name);
    EXPECT_EQ(window.Label29.hWnd(), ClickAtPoint(window.hWnd(), place.at));
    EXPECT_TRUE(AboutWindow().IsVisible());
    AboutWindow().Destroy();
  }
  for (const Place& place : placesOn(0)) {
    SCOPED_TRACE(std::string("Zatvori at ") + place.name);
    int ends = 0;
    sarvinel::frmMain each;
    each.SetEndProgram([&] { ++ends; });
    each.SetSecondsSinceMidnightForTesting([] { return kKeepsTheTerms; });
    each.commandLine = "-o x";
    ASSERT_TRUE(each.Load());
    each.Show();
    EXPECT_EQ(each.Label14.hWnd(), WindowAt(each.hWnd(), place.at));
    ClickAtPoint(each.hWnd(), place.at);
    EXPECT_FALSE(each.Loaded());
    sarvinel::testing::RunClosingWindowToItsEnd(each);
    EXPECT_EQ(1, ends);
  }
}

// Along the middle row and column of `area` (on the window of `picture`), a face is painted up
// to each side and not past it: one of the four pixels just inside each side differs from the
// background of its row, and the five just outside have that background. The background of a
// row is its colour six pixels left of the area.
::testing::AssertionResult FaceFills(const WindowPicture& picture, const RECT& area) {
  const int midX = (area.left + area.right) / 2;
  const int midY = (area.top + area.bottom) / 2;
  auto background = [&](int y) { return picture.ClientPixel(area.left - 6, y); };
  struct Side {
    const char* name;
    int x, y;    // the side's pixel on the middle line, inside the area
    int dx, dy;  // outwards
  };
  const Side sides[] = {{"left", area.left, midY, -1, 0},
                        {"right", area.right - 1, midY, 1, 0},
                        {"top", midX, area.top, 0, -1},
                        {"bottom", midX, area.bottom - 1, 0, 1}};
  for (const Side& side : sides) {
    bool edgeInside = false;
    for (int k = 0; k < 4; ++k) {
      const int x = side.x - k * side.dx;
      const int y = side.y - k * side.dy;
      edgeInside = edgeInside || picture.ClientPixel(x, y) != background(y);
    }
    if (!edgeInside) {
      return ::testing::AssertionFailure() << "no face reaches the " << side.name << " side";
    }
    for (int k = 1; k <= 5; ++k) {
      const int x = side.x + k * side.dx;
      const int y = side.y + k * side.dy;
      if (picture.ClientPixel(x, y) != background(y)) {
        return ::testing::AssertionFailure() << "painted " << k << " pixels past the " << side.name
                                             << " side, at (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(Painting, PaintedButtonsLieInsideTheLabelsThatAnswerThem) {
  const WindowPicture main = Picture();
  struct Face {
    const char* name;
    const platform::Control& label;
  };
  const Face mainFaces[] = {{"Label16, the close box", window.Label16},
                            {"btRun", window.btRun},
                            {"Label7", window.Label7}};
  for (const Face& face : mainFaces) {
    SCOPED_TRACE(face.name);
    EXPECT_TRUE(FaceFills(main, PlaceOn(window.hWnd(), face.label)));
  }

  ClickAt(window.hWnd(), window.Label17);
  ASSERT_TRUE(window.pic3.Visible());
  EXPECT_TRUE(FaceFills(Picture(), PlaceOn(window.hWnd(), window.Label26)))
      << "Label26 on the options page";

  sarvinel::ShowAboutWindow();
  platform::PumpPendingMessages();
  sarvinel::frmAbout& about = AboutWindow();
  EXPECT_TRUE(FaceFills(WindowPicture(about.hWnd()), PlaceOn(about.hWnd(), about.Label1)))
      << "Label1 of the about window";
}

// pic1 lies 105 twips left of the panel's edge and shows in both collapsed views: the panel's
// frame, as the main page shows it, stays whole beside and below pic1.
TEST_F(Painting, TheCollapsedViewsKeepThePanelsFrameWhole) {
  const WindowPicture mainPage = Picture();
  // The panel: pic3's place, (2745, 2085), 7575 x 5415 twips; pic1's top: 2400 twips.
  const RECT panel{183, 139, 183 + 505, 139 + 361};
  const int pic1Top = 160;
  // The left edge is a line of its own, not the page beside it.
  ASSERT_NE(mainPage.ClientPixel(panel.left, 300), mainPage.ClientPixel(panel.left + 1, 300));
  ASSERT_NE(mainPage.ClientPixel(panel.right - 1, 300), mainPage.ClientPixel(panel.right - 2, 300));

  const struct {
    const char* name;
    std::vector<const platform::Control*> clicks;
  } views[] = {{"main page collapsed", {&window.Label9}},
               {"options page collapsed", {&window.Label10, &window.Label17, &window.Label12}}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.name);
    for (const platform::Control* spot : view.clicks) ClickAt(window.hWnd(), *spot);
    ASSERT_TRUE(window.pic1.Visible());
    const WindowPicture collapsed = Picture();
    int differing = 0;
    auto compare = [&](int x, int y) {
      if (collapsed.ClientPixel(x, y) == mainPage.ClientPixel(x, y)) return;
      if (++differing <= 5) ADD_FAILURE() << "at (" << x << ", " << y << ")";
    };
    // Beside pic1 and the strip over its top, on both sides: the body, the frame and the page's
    // first column.
    for (int y = pic1Top; y < panel.bottom; ++y) {
      for (int x = panel.left - 7; x <= panel.left + 1; ++x) compare(x, y);
      for (int x = panel.right - 2; x <= panel.right; ++x) compare(x, y);
    }
    // Below pic1: the page's last rows, the frame's bottom and the body under it.
    for (int y = panel.bottom - 8; y <= panel.bottom; ++y) {
      for (int x = panel.left - 7; x <= panel.right; ++x) compare(x, y);
    }
    EXPECT_EQ(0, differing);
  }
}

}  // namespace
