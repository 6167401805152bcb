// The main window as the tray icon's owner: the shell's notices arrive at the real window as its
// mouse moves and come out as the icon's events, and the right button brings up the window's
// own tray menu with its default item.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "main/services/clsSystray.h"
#include "main/windows/frmMain.h"
#include "platform/Menu.h"
#include "tests/support/ScopedSettings.h"
#include "tests/windows/ListsTestSupport.h"

namespace {

using sarvinel::clsSystray;
using sarvinel::frmMain;

class MainWindowTray : public ::testing::Test {
 protected:
  void SetUp() override {
    window.commandLine = "-o x";
    ASSERT_TRUE(window.Load());
    // The window's own icon object, with a shell that only listens.
    window.session.Systray =
        std::make_unique<clsSystray>([](DWORD, const NOTIFYICONDATAW&) { return TRUE; });
    ASSERT_EQ(window.session.Systray->SetOwner(&window), 0);
    auto button = [this](const char* name) {
      return [this, name](int16_t& Button) {
        events.push_back(std::string(name) + "(" + std::to_string(Button) + ")");
      };
    };
    auto plain = [this](const char* name) { return [this, name] { events.push_back(name); }; };
    window.session.Systray->Events = {button("MouseMove"),     button("DoubleClick"),
                                      button("MouseDown"),     button("MouseUp"),
                                      plain("BalloonTimeout"), plain("BalloonClicked"),
                                      plain("BalloonShow"),    plain("BalloonHide")};
  }
  void TearDown() override {
    platform::SetPopupMenuAnswererForTesting({});
    window.session.Systray.reset();
    window.Destroy();
  }

  // What the shell does when something happens to the icon.
  void Notify(UINT code) { SendMessageA(window.hWnd(), WM_MOUSEMOVE, 0, code); }

  testsupport::ScopedSettings settings;
  sarvinel::testing::ListsTestFolder folder;
  frmMain window;
  std::vector<std::string> events;
};

TEST_F(MainWindowTray, ShellNoticesBecomeEventsAndTheTrayMenuPopsUp) {
  clsSystray& tray = *window.session.Systray;
  // The window has its hidden tray menu with a default item: no warning.
  EXPECT_EQ(tray.AddIconToTray(LoadIconA(nullptr, IDI_APPLICATION), L"Sarvinel", true), 0);

  std::vector<std::string> popups;
  platform::SetPopupMenuAnswererForTesting([&](const platform::PopupMenuRequest& request) {
    popups.push_back(events.back());  // what had been raised when the menu came up
    EXPECT_EQ(request.source, &window.mnuTray);
    EXPECT_EQ(request.defaultItem, &window.mnuDefault);
    return nullptr;  // dismissed
  });
  Notify(WM_LBUTTONDBLCLK);
  Notify(NIN_BALLOONUSERCLICK);
  Notify(WM_RBUTTONUP);
  EXPECT_EQ(events, (std::vector<std::string>{"DoubleClick(1)", "BalloonClicked", "MouseUp(2)"}));
  EXPECT_EQ(popups, std::vector<std::string>{"MouseUp(2)"});

  events.clear();
  tray.Enabled(false);
  Notify(WM_LBUTTONDBLCLK);
  EXPECT_TRUE(events.empty());
}

}  // namespace
