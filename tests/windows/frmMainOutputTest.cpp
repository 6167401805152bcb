// The output and limit options of the main window: the path box and its Save dialog, the
// ".mp3" ending, the limit boxes, and the "Sacuvaj Izmjene" animation.
#include <gtest/gtest.h>
#include <windows.h>
// The common dialog's flags need windows.h first.
#include <commdlg.h>

#include <atomic>
#include <string>
#include <thread>

#include "main/windows/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/MessagePump.h"

namespace {

using sarvinel::frmMain;

// Each test gets a freshly loaded frmMain. TearDown removes any Save-dialog answerer before
// destroying the window, so the next test starts with no answerer installed.
class OutputOptions : public ::testing::Test {
 protected:
  // ASSERT here ends the test when Load fails, so no test body runs against a window that did not
  // load.
  void SetUp() override { ASSERT_TRUE(window.Load()); }
  void TearDown() override {
    platform::SetSaveDialogAnswererForTesting(nullptr);
    window.Destroy();
  }
  frmMain window;
};

// The first checks rely on "separate files" being the option selected after Load, with the path
// box and its button disabled.
TEST_F(OutputOptions, ChoosingOneFileOpensThePathBoxAndSeparateFilesClosesIt) {
  const std::string path = "C:\\Apps\\Snimci\\Snimak.mp3";
  window.txtSave.SetText(path);
  // A right-button release does not select the option and changes nothing.
  SendMessageA(window.optAllInOneFile.hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  SendMessageA(window.optAllInOneFile.hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_TRUE(window.optSeparateFiles.Value());
  EXPECT_FALSE(window.txtSave.Enabled());
  EXPECT_FALSE(window.btSave.Enabled());

  // BM_CLICK makes the button act as if clicked. The box then turns enabled and black, and its
  // whole text is selected: start 0, length path.size(), which is 25 for this path.
  SendMessageA(window.optAllInOneFile.hWnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.optAllInOneFile.Value());
  EXPECT_TRUE(window.txtSave.Enabled());
  EXPECT_TRUE(window.btSave.Enabled());
  EXPECT_EQ(0x000000u, window.txtSave.ForeColor());
  EXPECT_EQ(0, window.txtSave.SelStart());
  EXPECT_EQ(static_cast<int>(path.size()), window.txtSave.SelLength());

  // Disabling the box must neither clear nor recolour what was typed.
  SendMessageA(window.optSeparateFiles.hWnd(), BM_CLICK, 0, 0);
  EXPECT_FALSE(window.txtSave.Enabled());
  EXPECT_FALSE(window.btSave.Enabled());
  EXPECT_EQ(path, window.txtSave.Text());  // the text and its colour stay
  EXPECT_EQ(0x000000u, window.txtSave.ForeColor());
}

TEST_F(OutputOptions, SaveDialogAsksWithItsTitleFilterFlagsAndTheBoxText) {
  window.txtSave.SetText("C:\\rec\\old.mp3");
  platform::SaveDialogRequest asked;
  // Through the testing hook no dialog appears. The lambda records the request it gets and answers
  // with a name that has no ".mp3" ending.
  platform::SetSaveDialogAnswererForTesting([&](const platform::SaveDialogRequest& request) {
    asked = request;
    return std::string("C:\\rec\\new");
  });
  window.btSave_Click();
  EXPECT_EQ("Sacuvaj mp3 file u mapu...", asked.title);
  EXPECT_EQ("MP3 Muzika (*.mp3)|*.mp3", asked.filter);
  // The flags are checked once as a number and once as the OR of the two named constants, so the
  // two forms must agree.
  EXPECT_EQ(2099200u, asked.flags);
  EXPECT_EQ(static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_LONGNAMES), asked.flags);
  EXPECT_EQ("C:\\rec\\old.mp3", asked.fileName);
  EXPECT_EQ(window.hWnd(), asked.owner);
  // The chosen name goes in as it is; the ending comes when the box is left.
  EXPECT_EQ("C:\\rec\\new", window.txtSave.Text());
  EXPECT_EQ("C:\\rec\\new", window.txtSave.ToolTipText());
}

// The real dialog: found as the system's dialog class and cancelled, it leaves the text alone.
TEST_F(OutputOptions, CancelledSaveDialogKeepsTheText) {
  window.Show();
  window.txtSave.SetText("C:\\rec\\kept.mp3");
  std::atomic<bool> seen{false};
  std::atomic<bool> stop{false};
  // btSave_Click waits on the modal dialog, so the cancel has to come from another thread while
  // the main thread is inside the click.
  std::thread closer([&] {
    // Looks for the dialog until it shows (or the test gives up), then cancels it.
    while (!stop) {
      if (HWND dialog = FindWindowA("#32770", "Sacuvaj mp3 file u mapu...")) {
        seen = true;
        // PostMessageA queues the cancel instead of waiting for the dialog's thread to handle it.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(20);
    }
  });
  window.btSave_Click();
  // Setting stop ends the search loop if the dialog never showed, so join returns either way.
  stop = true;
  closer.join();
  EXPECT_TRUE(seen);
  EXPECT_EQ("C:\\rec\\kept.mp3", window.txtSave.Text());
}

TEST_F(OutputOptions, LeavingThePathBoxAddsTheMp3Ending) {
  // An empty box becomes ".mp3". The check ignores case, so "x.MP3" is kept. "b.mp" and a bare
  // "mp3" with no dot both get the ending added.
  const std::pair<const char*, const char*> cases[] = {
      {"", ".mp3"},
      {"x", "x.mp3"},
      {"x.MP3", "x.MP3"},
      {"C:\\a\\b.mp3", "C:\\a\\b.mp3"},
      {"C:\\a\\b.mp", "C:\\a\\b.mp.mp3"},
      {"mp3", "mp3.mp3"},
  };
  for (const auto& [text, expected] : cases) {
    window.txtSave.SetText(text);
    bool cancel = false;
    // cancel must stay false in every case, so leaving the box is never refused.
    window.txtSave_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(expected, window.txtSave.Text()) << text;
    EXPECT_EQ(expected, window.txtSave.ToolTipText()) << text;
  }
}

TEST_F(OutputOptions, LimitOptionSelectsTheWholeTextOfItsBox) {
  window.txtBreak[1].SetText("250");
  SendMessageA(window.optBreak[1].hWnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.optBreak[1].Value());
  EXPECT_FALSE(window.optBreak[0].Value());
  EXPECT_EQ(0, window.txtBreak[1].SelStart());
  // "250" has three characters, so the selection runs from 0 for 3.
  EXPECT_EQ(3, window.txtBreak[1].SelLength());
}

TEST_F(OutputOptions, SaveChangesAnimationLocksTheLimitBoxesForFiveSteps) {
  platform::Image* frames[] = {&window.wait1, &window.wait2, &window.wait3, &window.wait4};
  auto shown = [&] {
    std::string s;
    for (platform::Image* frame : frames) s += frame->Visible() ? '1' : '0';
    return s;
  };
  // Clicking Label26 starts the chain with timw1 at 500 ms. The limit boxes stay locked until the
  // chain ends.
  window.Label26.Click();
  EXPECT_FALSE(window.Label26.Enabled());
  EXPECT_TRUE(window.Label27.Visible());
  EXPECT_FALSE(window.txtBreak[0].Enabled());
  EXPECT_FALSE(window.txtBreak[1].Enabled());
  EXPECT_TRUE(window.timw1.Enabled());
  EXPECT_EQ(500, window.timw1.Interval());
  EXPECT_EQ("0000", shown());

  struct Step {
    platform::IntervalTimer& timer;
    platform::IntervalTimer* next;
    const char* frames;
  };
  // Each step fires one timer by hand. The timer must switch itself off, enable the next timer and
  // show only its own frame. timw4 hands over to Timer3, which hides all frames and ends the
  // chain, five steps in all.
  const Step steps[] = {{window.timw1, &window.timw2, "1000"},
                        {window.timw2, &window.timw3, "0100"},
                        {window.timw3, &window.timw4, "0010"},
                        {window.timw4, &window.Timer3, "0001"},
                        {window.Timer3, nullptr, "0000"}};
  for (const Step& step : steps) {
    step.timer.Timer();
    EXPECT_FALSE(step.timer.Enabled());
    if (step.next) {
      EXPECT_TRUE(step.next->Enabled());
    }
    EXPECT_EQ(step.frames, shown());
  }
  // Once Timer3 has fired, Label26 and both limit boxes are enabled again and Label27 is hidden.
  EXPECT_TRUE(window.Label26.Enabled());
  EXPECT_FALSE(window.Label27.Visible());
  EXPECT_TRUE(window.txtBreak[0].Enabled());
  EXPECT_TRUE(window.txtBreak[1].Enabled());
  // Every one of the five timers is off again, so no step can fire later.
  for (platform::IntervalTimer* timer :
       {&window.timw1, &window.timw2, &window.timw3, &window.timw4, &window.Timer3}) {
    EXPECT_FALSE(timer->Enabled());
  }
}

}  // namespace
