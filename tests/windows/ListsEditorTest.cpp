/*
 * Tests starting the list editor and waiting for it to end. The fixture starts an editor on a
 * one-line station list and terminates it in teardown. The waits are driven by actions posted to a
 * hidden test window, and those actions only run while the wait handles the thread's messages. A
 * failing start is checked through a message-box answerer instead of a real box.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "main/windows/ListEditor.h"
#include "main/windows/Lists.h"
#include "platform/MessageBox.h"
#include "tests/windows/ListsTestSupport.h"

using namespace sarvinel;
using sarvinel::testing::ActionWindow;
using sarvinel::testing::ListsTestFolder;

namespace {

// An editor started on the station list, ended in any case, so that a failing test never
// leaves it waiting for a person.
class ListEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write(kStationListFile, "http://a|A\r\n");
    editor_ = StartListEditor(window_.hwnd(), ListFilePath(kStationListFile));
    ASSERT_TRUE(editor_);
  }
  void TearDown() override {
    // editor_ is empty when the start failed in SetUp, and then there is no process to end.
    if (editor_) TerminateProcess(editor_->handle(), 0);
  }

  ListsTestFolder folder_;
  ActionWindow window_;
  std::optional<EditorProcess> editor_;
};

}  // namespace

TEST_F(ListEditorTest, TheWaitEndsWithTheEditorWhileWindowsKeepWorking) {
  EXPECT_NE(editor_->id(), 0u);
  bool ranDuringWait = false;
  window_.Post([&] {
    ranDuringWait = true;
    TerminateProcess(editor_->handle(), 0);
  });
  // The posted action runs only if the wait pumps messages, and it ends the editor itself, so true
  // here means the wait saw the process end.
  EXPECT_TRUE(WaitForEditorToEnd(*editor_, window_.hwnd()));
  EXPECT_TRUE(ranDuringWait);
}

TEST_F(ListEditorTest, TheWaitIsGivenUpWhenItsWindowGoes) {
  window_.Post([&] { DestroyWindow(window_.hwnd()); });
  EXPECT_FALSE(WaitForEditorToEnd(*editor_, window_.hwnd()));
  // A zero-millisecond wait giving WAIT_TIMEOUT shows the editor still runs: giving up the wait
  // does not end it.
  EXPECT_EQ(WaitForSingleObject(editor_->handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(ListEditorTest, TheWaitIsGivenUpWhenTheProgramIsToQuit) {
  window_.Post([] { PostQuitMessage(0); });
  EXPECT_FALSE(WaitForEditorToEnd(*editor_, window_.hwnd()));
  // The quit is left for the program's own message loop.
  MSG msg;
  // PM_REMOVE takes the WM_QUIT off the queue, so it does not end a later message loop on this
  // thread.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(ListEditor, AnEditorThatCannotStartIsReportedWithTheListPath) {
  ListsTestFolder folder;
  const std::string path = ListFilePath(kTitleListFile);
  int boxes = 0;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& box) {
    ++boxes;
    EXPECT_EQ(box.text, EditorFailureMessage(path));
    EXPECT_NE(box.text.find(path), std::string::npos);
    EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_OK));
    return IDOK;
  });
  // The third argument names a program that cannot be found, so the start fails and returns
  // nothing; the answerer stands in for the person and answers IDOK.
  EXPECT_FALSE(StartListEditor(nullptr, path, "no-such-editor-program.exe"));
  EXPECT_EQ(boxes, 1);
}
