// The main window's hot spots and its four panel views, reached by clicks at their places; the
// about window, its design and the one window there ever is; dragging both windows by their
// strips; and pictures of the four views and of the about window, framed in navy.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "main/progressbar/ProgressBar.h"
#include "main/windows/frmAbout.h"
#include "platform/Canvas.h"
#include "platform/MessagePump.h"
#include "tests/support/Foreground.h"
#include "tests/support/Screenshot.h"
#include "tests/windows/MainWindowFixture.h"
#include "tests/windows/WindowClicks.h"

namespace {

using sarvinel::AboutWindow;
using sarvinel::testing::ClickAt;
using sarvinel::testing::PlaceOn;

constexpr COLORREF kNavy = RGB(0, 0, 128);

// The navy frame of a rounded window of `width` x `height` pixels in its picture: on the middle
// of each side, along the last row and column that its region shows, and one pixel wide.
void ExpectNavyFrame(const testsupport::WindowPicture& picture, int width, int height) {
  const struct {
    const char* side;
    POINT on, inside;
  } sides[] = {{"top", {width / 2, 0}, {width / 2, 1}},
               {"bottom", {width / 2, height - 2}, {width / 2, height - 3}},
               {"left", {0, height / 2}, {1, height / 2}},
               {"right", {width - 2, height / 2}, {width - 3, height / 2}}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.side);
    EXPECT_EQ(kNavy, picture.ClientPixel(s.on.x, s.on.y));
    EXPECT_NE(kNavy, picture.ClientPixel(s.inside.x, s.inside.y));
  }
}

class Navigation : public sarvinel::testing::MainWindowFixture {
 protected:
  void SetUp() override {
    LoadWithoutLists();
    window.Show();
  }
  void TearDown() override {
    AboutWindow().Destroy();
    MainWindowFixture::TearDown();
  }

  // The visible panels, named in stacking order from the bottom.
  std::string View() const {
    std::string view;
    const std::pair<const char*, const platform::PictureBox*> panels[] = {{"pic1", &window.pic1},
                                                                          {"pic2", &window.pic2},
                                                                          {"pic3", &window.pic3},
                                                                          {"pic4", &window.pic4}};
    for (const auto& [name, panel] : panels) {
      if (!panel->Visible()) continue;
      if (!view.empty()) view += ' ';
      view += name;
    }
    return view;
  }

  // The windows a click can reach, by name.
  std::string NameOf(HWND hwnd) const {
    const std::pair<const char*, const platform::Control*> named[] = {
        {"Label5", &window.Label5},   {"Label9", &window.Label9},   {"Label10", &window.Label10},
        {"Label11", &window.Label11}, {"Label12", &window.Label12}, {"Label13", &window.Label13},
        {"Label17", &window.Label17}, {"pic1", &window.pic1},       {"Image1", &window.Image1},
        {"pic2", &window.pic2},       {"pic3", &window.pic3},       {"pic4", &window.pic4}};
    for (const auto& [name, control] : named) {
      if (control->hWnd() == hwnd) return name;
    }
    return "another window";
  }

  const platform::Control& Spot(const std::string& name) const {
    const std::map<std::string, const platform::Control*> spots = {
        {"Label5", &window.Label5},   {"Label9", &window.Label9},   {"Label10", &window.Label10},
        {"Label11", &window.Label11}, {"Label12", &window.Label12}, {"Label13", &window.Label13},
        {"Label17", &window.Label17}};
    return *spots.at(name);
  }
};

// Each step clicks at the place of a hot spot: the click reaches that hot spot only where no
// panel covers it (elsewhere a panel or a control on it takes the click), and the view follows.
TEST_F(Navigation, ClicksAtTheHotSpotsGiveTheFourViews) {
  const struct {
    const char* place;
    const char* reached;
    const char* view;
  } steps[] = {
      // main page -> collapsed, where the second tab lies under pic1 and the collapse arrow
      // under pic2's expand arrow
      {"Label9", "Label9", "pic1 pic2"},
      {"Label5", "Image1", "pic1 pic2"},
      {"Label9", "Label10", ""},
      // the second tab -> options page, whose own collapse arrow lies over the main page's
      {"Label5", "Label5", "pic3"},
      {"Label5", "pic3", "pic3"},
      {"Label9", "Label12", "pic1 pic4"},
      // options collapsed: the toolbar's "Opcije" shows pic3 with pic4 still over its header,
      // and pic4's expand arrow gives the plain options page
      {"Label5", "Image1", "pic1 pic4"},
      {"Label17", "Label17", "pic3 pic4"},
      {"Label13", "Label13", "pic3"},
      {"Label12", "Label12", "pic1 pic4"},
      {"Label9", "Label13", "pic3"},
      // the first tab -> main page, also from under the expand strip; the toolbar's "Opcije"
      // from there and from collapsed
      {"Label12", "Label12", "pic1 pic4"},
      {"Label17", "Label17", "pic3 pic4"},
      {"Label11", "Label11", ""},
      {"Label17", "Label17", "pic3"},
      {"Label11", "Label11", ""},
      {"Label9", "Label9", "pic1 pic2"},
      {"Label17", "Label17", "pic3"},
      {"Label11", "Label11", ""},
      {"Label9", "Label9", "pic1 pic2"},
      {"Label10", "Label10", ""},
  };
  EXPECT_EQ("", View());
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i + 1 << ": at " << steps[i].place);
    EXPECT_EQ(steps[i].reached, NameOf(ClickAt(window.hWnd(), Spot(steps[i].place))));
    EXPECT_EQ(steps[i].view, View());
  }
}

// The share of the pixels in `control`'s area of `top`'s picture that show `face` as drawn at
// the control's top left corner.
double ShareShowing(const testsupport::WindowPicture& picture, HWND top,
                    const platform::Control& control, const platform::Picture& face) {
  const RECT area = PlaceOn(top, control);
  const int width = std::min<int>(area.right - area.left, face.Width());
  const int height = std::min<int>(area.bottom - area.top, face.Height());
  if (width <= 0 || height <= 0) return 0;
  platform::Canvas drawn(width, height);
  face.Draw(drawn.dc(), 0, 0);
  int same = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      same += picture.ClientPixel(area.left + x, area.top + y) == GetPixel(drawn.dc(), x, y);
    }
  }
  return static_cast<double>(same) / (width * height);
}

// The four views, each reached by its hot spots, for people to look at: each keeps the navy
// frame, and each panel that a view shows is drawn over the main page.
TEST_F(Navigation, PicturesOfTheFourViews) {
  const struct {
    const char* name;
    std::vector<const char*> clicks;
  } views[] = {{"frmMain", {}},
               {"frmMain-collapsed", {"Label9"}},
               {"frmMain-options", {"Label10", "Label17"}},
               {"frmMain-options-collapsed", {"Label12"}}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.name);
    for (const char* spot : view.clicks) ClickAt(window.hWnd(), Spot(spot));
    platform::PumpPendingMessages();
    const testsupport::WindowPicture picture(window.hWnd());
    ASSERT_TRUE(picture.Taken());
    EXPECT_TRUE(picture.Save(testsupport::ScreenshotPath(view.name)));
    ExpectNavyFrame(picture, 698, 531);
    // Each shown panel's picture lies over the main page, apart from the controls on it and
    // the panels above it; pic1 shows mostly its scene, Image1.
    const std::pair<const platform::Control*, const platform::Picture*> shown[] = {
        {&window.pic2, &window.pic2.Picture()},
        {&window.pic3, &window.pic3.Picture()},
        {&window.pic4, &window.pic4.Picture()},
        {&window.Image1, &window.Image1.Picture()}};
    for (const auto& [control, face] : shown) {
      if (!IsWindowVisible(control->hWnd())) continue;
      EXPECT_GT(ShareShowing(picture, window.hWnd(), *control, *face), 0.8)
          << "at " << control->Left() << ", " << control->Top();
    }
  }
  EXPECT_EQ("pic1 pic4", View());
}

// The visible top-level windows of this process titled "O Nama".
int AboutWindowsShown() {
  int count = 0;
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        char title[64] = {};
        GetWindowTextA(hwnd, title, sizeof title);
        if (process == GetCurrentProcessId() && IsWindowVisible(hwnd) &&
            std::string(title) == "O Nama") {
          ++*reinterpret_cast<int*>(data);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(Navigation, TheAboutWindowOpensOnceFromTheToolbarAndFromTheBar) {
  sarvinel::ProgressBar::SetAboutWindow(sarvinel::ShowAboutWindow);
  ClickAt(window.hWnd(), window.Label29);
  ASSERT_TRUE(AboutWindow().IsVisible());
  const HWND first = AboutWindow().hWnd();
  ClickAt(window.hWnd(), window.Label29);
  sarvinel::ProgressBar().About();
  EXPECT_EQ(1, AboutWindowsShown());
  EXPECT_EQ(first, AboutWindow().hWnd());

  sarvinel::frmAbout& about = AboutWindow();
  EXPECT_EQ(window.makerAddresses.SupportMailAddress, about.Label5.Caption());
  EXPECT_EQ(window.makerAddresses.WebmasterMailAddress, about.Label7.Caption());
  EXPECT_EQ("Sarvinel 1.0", about.Label3.Caption());
  EXPECT_EQ(0x00800000u, about.Label3.ForeColor());
  EXPECT_EQ(platform::MousePointer::Hand, about.Label5.MousePointer());
  EXPECT_EQ(platform::MousePointer::Default, about.Label7.MousePointer());
  // Rounded with 12-pixel corners over its 398 x 328 pixels; as the system makes rounded
  // regions, the right and bottom edges of the rectangle lie just outside it.
  platform::OwnedRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(ERROR, GetWindowRgn(about.hWnd(), region.get()));
  const struct {
    POINT at;
    bool inside;
  } points[] = {{{0, 0}, false},    {{1, 1}, false},    {{3, 3}, true},     {{6, 0}, true},
                {{0, 6}, true},     {{395, 1}, false},  {{393, 3}, true},   {{1, 325}, false},
                {{3, 323}, true},   {{199, 164}, true}, {{396, 164}, true}, {{397, 164}, false},
                {{199, 326}, true}, {{199, 327}, false}};
  for (const auto& p : points) {
    EXPECT_EQ(p.inside, PtInRegion(region.get(), p.at.x, p.at.y) != FALSE)
        << "(" << p.at.x << ", " << p.at.y << ")";
  }

  // "Zatvori" closes it; the next showing loads it again.
  ClickAt(about.hWnd(), about.Label1);
  EXPECT_FALSE(about.Loaded());
  EXPECT_EQ(0, AboutWindowsShown());
  ClickAt(window.hWnd(), window.Label29);
  EXPECT_TRUE(about.IsVisible());
  EXPECT_NE(ERROR, GetWindowRgn(about.hWnd(), region.get()));
  sarvinel::ProgressBar::SetAboutWindow({});
}

TEST_F(Navigation, TheAboutWindowsAddressLinksToAMailWithTheLeftButtonOnly) {
  folder.Write("Sarvinel.ini", "[Settings]\r\nSupportMailAddress=help@example.org\r\n");
  sarvinel::ShowAboutWindow();
  sarvinel::frmAbout& about = AboutWindow();
  EXPECT_EQ("help@example.org", about.Label5.Caption());
  std::vector<platform::ShellOpenRequest> asked;
  platform::SetShellOpenAnswerer([&](const platform::ShellOpenRequest& request) {
    asked.push_back(request);
    return intptr_t{2};  // a failure, which the link does not report
  });
  for (UINT down : {WM_RBUTTONDOWN, WM_LBUTTONDOWN}) {
    SendMessageA(about.Label5.hWnd(), down, 0, MAKELPARAM(3, 3));
    SendMessageA(about.Label5.hWnd(), down + 1, 0, MAKELPARAM(3, 3));
  }
  ASSERT_EQ(1u, asked.size());
  EXPECT_EQ(about.hWnd(), asked[0].owner);
  EXPECT_EQ("Open", asked[0].verb);
  EXPECT_EQ("mailto:help@example.org", asked[0].file);
  EXPECT_EQ("", asked[0].parameters);
  EXPECT_EQ("", asked[0].folder);
  EXPECT_EQ(SW_SHOWNORMAL, asked[0].show);
}

// Where each label lies, in pixels of 15 twips, and the fonts, colours and pointers it has.
TEST_F(Navigation, TheAboutWindowIsAsDesigned) {
  sarvinel::ShowAboutWindow();
  sarvinel::frmAbout& about = AboutWindow();
  RECT r{};
  GetWindowRect(about.hWnd(), &r);
  EXPECT_EQ(398, r.right - r.left);  // 5970 x 4920 twips
  EXPECT_EQ(328, r.bottom - r.top);
  EXPECT_FALSE(GetWindowLongA(about.hWnd(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongA(about.hWnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ("O Nama", about.Caption());

  constexpr platform::Color kAny = 0xFFFFFFFFu;
  const platform::Font verdana{"Verdana", 8.25};
  const platform::Font verdanaBold{"Verdana", 8.25, true};
  using platform::MousePointer;
  const struct {
    const char* name;
    const platform::Label& label;
    const char* caption;  // null: an address, written in when the window loads
    int left, top, width, height;
    platform::Font font;
    platform::Color foreColor;
    platform::Alignment alignment;
    MousePointer pointer;
  } labels[] = {
      {"Label2", about.Label2, "", 0, 0, 6015, 375, verdana, kAny, platform::Alignment::Left,
       MousePointer::Default},
      {"Label3",
       about.Label3,
       "Sarvinel 1.0",
       360,
       720,
       3615,
       375,
       {"Verdana", 15.75, true},
       0x00800000,
       platform::Alignment::Left,
       MousePointer::Default},
      {"Label4", about.Label4, "Administrator:", 480, 1680, 2415, 255, verdana, kAny,
       platform::Alignment::Left, MousePointer::Default},
      {"Label5", about.Label5, nullptr, 960, 2040, 2295, 255, verdanaBold, kAny,
       platform::Alignment::Left, MousePointer::Hand},
      {"Label6", about.Label6, "Webmaster:", 480, 2760, 3255, 255, verdana, kAny,
       platform::Alignment::Left, MousePointer::Default},
      {"Label7", about.Label7, nullptr, 960, 3120, 3615, 255, verdanaBold, kAny,
       platform::Alignment::Left, MousePointer::Default},
      {"Label8", about.Label8, "Kelvato", 240, 4080, 1335, 255, verdana, kAny,
       platform::Alignment::Left, MousePointer::Default},
      {"Label1",
       about.Label1,
       "Zatvori",
       4560,
       4080,
       1095,
       255,
       {"Tahoma", 8.25, true},
       kAny,
       platform::Alignment::Center,
       MousePointer::Hand},
  };
  auto pixels = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  for (const auto& expected : labels) {
    SCOPED_TRACE(expected.name);
    if (expected.caption) {
      EXPECT_EQ(expected.caption, expected.label.Caption());
    }
    const RECT placed = PlaceOn(about.hWnd(), expected.label);
    EXPECT_EQ(pixels(expected.left), placed.left);
    EXPECT_EQ(pixels(expected.top), placed.top);
    EXPECT_EQ(pixels(expected.width), placed.right - placed.left);
    EXPECT_EQ(pixels(expected.height), placed.bottom - placed.top);
    EXPECT_EQ(expected.font, expected.label.Font());
    if (expected.foreColor != kAny) {
      EXPECT_EQ(expected.foreColor, expected.label.ForeColor());
    }
    EXPECT_EQ(expected.alignment, expected.label.Alignment());
    EXPECT_EQ(expected.pointer, expected.label.MousePointer());
    EXPECT_TRUE(expected.label.Transparent());
  }
}

// For people to look at; framed in navy, with the program's name in dark blue.
TEST_F(Navigation, PictureOfTheAboutWindow) {
  sarvinel::ShowAboutWindow();
  platform::PumpPendingMessages();
  const testsupport::WindowPicture picture(AboutWindow().hWnd());
  ASSERT_TRUE(picture.Taken());
  EXPECT_TRUE(picture.Save(testsupport::ScreenshotPath("frmAbout")));
  ExpectNavyFrame(picture, 398, 328);
  // "Sarvinel 1.0" in Label3's place, (24, 48) and 241 x 25 pixels.
  EXPECT_GT(picture.CountInClient(RGB(0, 0, 128), 24, 48, 24 + 241, 48 + 25), 300);
}

// Real mouse input: a press on the strip over the title bar, a move and the release. The left
// button moves the window with the mouse; the right button leaves it where it is.
TEST_F(Navigation, TheStripsDragTheirWindowsWithTheLeftButtonOnly) {
  sarvinel::ShowAboutWindow();
  const struct {
    const char* name;
    platform::Form& form;
    platform::Label& strip;
    POINT at;  // a place of the strip that no hot spot covers, in the window
  } windows[] = {{"main window", window, window.Label8, {400, 12}},
                 {"about window", AboutWindow(), AboutWindow().Label2, {200, 12}}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(testsupport::MakeForeground(w.form.hWnd()));
    ASSERT_EQ(w.strip.hWnd(), sarvinel::testing::WindowAt(w.form.hWnd(), w.at));
    for (int button : {platform::kRightButton, platform::kLeftButton}) {
      SCOPED_TRACE(button);
      RECT before{};
      GetWindowRect(w.form.hWnd(), &before);
      bool released = false;
      w.strip.MouseUp = [&](int, int, int, int) { released = true; };
      POINT from = w.at;
      ClientToScreen(w.form.hWnd(), &from);
      SetCursorPos(from.x, from.y);
      INPUT input[3] = {};
      for (INPUT& each : input) each.type = INPUT_MOUSE;
      const bool left = button == platform::kLeftButton;
      input[0].mi.dwFlags = left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
      input[1].mi.dx = MulDiv(from.x + 40, 65536, GetSystemMetrics(SM_CXSCREEN));
      input[1].mi.dy = MulDiv(from.y + 30, 65536, GetSystemMetrics(SM_CYSCREEN));
      input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
      input[2].mi.dwFlags = left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
      ASSERT_EQ(3u, SendInput(3, input, sizeof(INPUT)));
      RECT after{};
      auto moved = [&] {
        GetWindowRect(w.form.hWnd(), &after);
        return after.left != before.left || after.top != before.top;
      };
      if (left) {
        // The system's move loop takes the release itself.
        ASSERT_TRUE(platform::WaitPumpingUntil(moved, 10000));
        POINT to{};
        GetCursorPos(&to);
        EXPECT_EQ(before.left + (to.x - from.x), after.left);
        EXPECT_EQ(before.top + (to.y - from.y), after.top);
      } else {
        ASSERT_TRUE(platform::WaitPumpingUntil([&] { return released; }, 10000));
        EXPECT_FALSE(moved());
      }
      w.strip.MouseUp = nullptr;
    }
  }
}

}  // namespace
