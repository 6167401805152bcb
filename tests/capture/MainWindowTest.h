#pragma once
// A main window of its own for each test, with the program folder in a temporary folder and the
// settings under a key of the test's own (closing the window saves them). A session still
// running at the end is stopped before the window goes.
#include <gtest/gtest.h>

#include "main/windows/frmMain.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ScopedSettings.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolderForTesting(folder.Path());
    ASSERT_TRUE(window.Load());
    // The test stations write in small pieces now and then; the socket reads them at once
    // rather than letting them gather for a second, as it does for a real station.
    window.Winsock.SetGatherMs(0);
  }
  void TearDown() override {
    if (window.session.isRecording) window.btRun_Click();
    if (window.Loaded()) window.Destroy();
    platform::SetProgramFolderForTesting("");
  }

  ScopedSettings settings;
  TempFolder folder;
  sarvinel::frmMain window;
};

}  // namespace testsupport
