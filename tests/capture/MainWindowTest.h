#pragma once
// A main window of its own for each test, with the program folder in a temporary folder. A
// session still running at the end is stopped before the window goes.
#include <gtest/gtest.h>

#include "main/windows/frmMain.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolderForTesting(folder.Path());
    ASSERT_TRUE(window.Load());
    // The audio these tests stream is no MP3: the player gives up on it, and its stop would
    // close the window in the middle of a test. The coupling has tests of its own.
    window.wmPlayer.PlayStateChange = nullptr;
  }
  void TearDown() override {
    if (window.session.isRecording) window.btRun_Click();
    if (window.Loaded()) window.Destroy();
    platform::SetProgramFolderForTesting("");
  }

  TempFolder folder;
  sarvinel::frmMain window;
};

}  // namespace testsupport
