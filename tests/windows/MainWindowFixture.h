#pragma once
// A main window of a test's own: the program folder (its name holds a space) and the settings
// are the test's, closing the window counts the ends of the program instead of ending this one,
// and the closing reads a time of day that keeps the terms. Each test loads the window itself,
// once it has chosen what loading reads.
#include <gtest/gtest.h>

#include "main/windows/frmMain.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/ShellOpen.h"
#include "tests/support/ScopedSettings.h"
#include "tests/windows/ListsTestSupport.h"

namespace sarvinel::testing {

// Right-clicks the window's tray icon, as the shell reports it, and chooses `item` in the menu
// that comes up.
inline void ChooseInTrayMenu(frmMain& window, platform::MenuItem& item) {
  platform::SetPopupMenuAnswererForTesting(
      [&item](const platform::PopupMenuRequest&) { return &item; });
  SendMessageA(window.hWnd(), WM_MOUSEMOVE, 0, WM_RBUTTONUP);
  platform::SetPopupMenuAnswererForTesting({});
}

// The closing window that the main window's unloading shows, ticked to its end: it ends the
// program when its bar is full.
inline void RunClosingWindowToItsEnd(frmMain& window) {
  ASSERT_TRUE(window.closingWindow.IsVisible());
  while (window.closingWindow.Timer1.Enabled()) window.closingWindow.Timer1_Timer();
}

class MainWindowFixture : public ::testing::Test {
 protected:
  // A second of the day that is no multiple of 32.
  static constexpr double kKeepsTheTerms = 10.0;

  MainWindowFixture() {
    window.SetEndProgram([this] { ++programEnds; });
    window.SetSecondsSinceMidnightForTesting([] { return kKeepsTheTerms; });
  }
  void TearDown() override {
    platform::SetPopupMenuAnswererForTesting({});
    platform::SetShellOpenAnswerer({});
    if (window.session.isRecording) window.btRun_Click();
    window.Destroy();
  }

  // Loads the window with switches that ask for nothing, so that no list is read.
  void LoadWithoutLists() {
    window.commandLine = "-o x";
    ASSERT_TRUE(window.Load());
  }

  // The stored text of an AppSettings key, or "(none)".
  static std::string Stored(const char* key);

  testsupport::ScopedSettings settings;
  ListsTestFolder folder;
  frmMain window;
  int programEnds = 0;
};

inline std::string MainWindowFixture::Stored(const char* key) {
  return platform::GetSetting(platform::ProgramName(), "Tesvora", key, "(none)");
}

}  // namespace sarvinel::testing
