// The start window and the closing window, their timers driven as the clock would drive them:
// the five status texts, the bars with their captions, the hand-over to the main window and
// the end of the program; and pictures of both windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "main/progressbar/ProgressBarCaption.h"
#include "main/progressbar/ProgressBarThemes.h"
#include "main/windows/frmEnd.h"
#include "main/windows/frmStart.h"
#include "platform/MessagePump.h"
#include "tests/support/ScopedSettings.h"
#include "tests/support/Screenshot.h"
#include "tests/windows/ListsTestSupport.h"
#include "tests/windows/MainWindowFixture.h"

namespace {

using sarvinel::ProgressBar;

// The caption the bar shows now.
std::string CaptionOf(const ProgressBar& bar) {
  return sarvinel::CaptionText(bar.TextStyle(), bar.Value(),
                               sarvinel::Percentage(bar.Value(), bar.Max()), bar.Text())
      .value_or("(none)");
}

// The stored properties of a splash window's bar, and the read defaults of the others.
void ExpectSplashBar(const ProgressBar& bar, int32_t theme, int32_t textStyle, int32_t effect) {
  EXPECT_EQ(0, bar.Value());
  EXPECT_EQ(0, bar.Min());
  EXPECT_EQ(100, bar.Max());
  EXPECT_EQ(theme, bar.Theme());
  EXPECT_EQ(textStyle, bar.TextStyle());
  EXPECT_EQ(effect, bar.TextEffect());
  EXPECT_EQ(0x00FFFFFFu, bar.TextEffectColor());
  EXPECT_EQ("MOMENAT", bar.Text());
  EXPECT_EQ((platform::Font{"MS Sans Serif", 8.25}), bar.TextFont());
  EXPECT_EQ(5, bar.RoundedValue());
  EXPECT_EQ(1, bar.Orientations());
  EXPECT_EQ(5, bar.TextAlignment());
  EXPECT_TRUE(bar.Enabled());
}

// Stops a window's timers for a picture, so that pumping the picture's paint moves nothing.
void SaveStillPicture(platform::Form& window, platform::IntervalTimer& timer, const char* name) {
  timer.SetEnabled(false);
  platform::PumpPendingMessages();
  EXPECT_TRUE(testsupport::SaveWindowPicture(window.hWnd(), testsupport::ScreenshotPath(name)));
}

class StartWindow : public ::testing::Test {
 protected:
  StartWindow() {
    start.commandLine = "-o x";  // the main window reads no lists and starts nothing
    start.endProgram = [this] { ++ends; };
  }
  void TearDown() override {
    if (start.mainWindow) start.mainWindow->Destroy();
    start.Destroy();
  }

  // The clock of the start window's timers, in milliseconds since it opened: the bar's step
  // every 120 ms and the running status timer 2,000 ms after it was started (each status timer
  // starts the next when it fires).
  void RunClockTo(int ms) {
    for (int t = now_ + 1; t <= ms; ++t) {
      if (t % 120 == 0 && start.Timer1.Enabled()) start.Timer1_Timer();
      if (t % 2000 == 0) FireRunningStatusTimer();
    }
    now_ = ms;
  }

  testsupport::ScopedSettings settings;
  sarvinel::testing::ListsTestFolder folder;
  sarvinel::frmStart start;
  int ends = 0;

 private:
  void FireRunningStatusTimer() {
    const struct {
      platform::IntervalTimer& timer;
      void (sarvinel::frmStart::*handler)();
    } chain[] = {{start.tim1, &sarvinel::frmStart::tim1_Timer},
                 {start.tim2, &sarvinel::frmStart::tim2_Timer},
                 {start.tim3, &sarvinel::frmStart::tim3_Timer},
                 {start.tim4, &sarvinel::frmStart::tim4_Timer},
                 {start.tim5, &sarvinel::frmStart::tim5_Timer}};
    for (const auto& link : chain) {
      if (link.timer.Enabled()) return (start.*link.handler)();
    }
  }
  int now_ = 0;
};

TEST_F(StartWindow, OpensWithItsDesign) {
  ASSERT_TRUE(start.Load());
  RECT r{};
  GetWindowRect(start.hWnd(), &r);
  EXPECT_EQ(416, r.right - r.left);  // 6240 x 2415 twips
  EXPECT_EQ(161, r.bottom - r.top);
  const LONG style = GetWindowLongA(start.hWnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_DLGFRAME);
  EXPECT_NE(WS_CAPTION, style & WS_CAPTION);
  EXPECT_TRUE(GetWindowLongA(start.hWnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ("Momenat ..", start.leb1.Caption());
  EXPECT_EQ(0x00808000u, start.leb1.ForeColor());
  EXPECT_FALSE(start.Image1.Picture().Empty());
  ExpectSplashBar(start.pg1, 8, 2, 4);
  EXPECT_EQ(120, start.Timer1.Interval());
  EXPECT_TRUE(start.Timer1.Enabled());
  EXPECT_TRUE(start.tim1.Enabled());  // started by the load
  for (const platform::IntervalTimer* status :
       {&start.tim2, &start.tim3, &start.tim4, &start.tim5}) {
    EXPECT_EQ(2000, status->Interval());
    EXPECT_FALSE(status->Enabled());
  }
  EXPECT_FALSE(start.Frame1.Visible());
  EXPECT_EQ("Loading", start.Frame1.Caption());
}

TEST_F(StartWindow, TextsAndBarFollowTheClockAndTheMainWindowComesOnTick101) {
  start.Show();
  ASSERT_TRUE(start.IsVisible());
  const struct {
    int ms;
    const char* status;
    const char* bar;
  } moments[] = {
      {1999, "Momenat ..", "16%"},
      {2000, "Pregledam listu stanica ..", "16%"},
      {4000, "Ucitavam naslove ..", "33%"},
      {6000, "Pregledam internet konekciju ..", "50%"},
      {6840, "Pregledam internet konekciju ..", "57%"},
      {8000, "Pregledam online update ..", "66%"},
      {10000, "Ucitavam program ..", "83%"},
      {12000, "Ucitavam program ..", "100%"},
      {12119, "Ucitavam program ..", "100%"},
  };
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.ms);
    RunClockTo(moment.ms);
    EXPECT_EQ(moment.status, start.leb1.Caption());
    EXPECT_EQ(moment.bar, CaptionOf(start.pg1));
    EXPECT_TRUE(start.IsVisible());
    EXPECT_EQ(nullptr, start.mainWindow);
  }
  EXPECT_FALSE(start.tim5.Enabled());

  // Tick 101: the bar goes back to 0, the start window closes and the main window shows, and
  // the program goes on in between.
  RunClockTo(12120);
  EXPECT_EQ(0, start.pg1.Value());
  EXPECT_FALSE(start.Loaded());
  EXPECT_FALSE(start.Timer1.Enabled());
  ASSERT_NE(nullptr, start.mainWindow);
  EXPECT_TRUE(start.mainWindow->IsVisible());
  EXPECT_TRUE(start.mainWindow->session.startedFromCommandLine);
  EXPECT_EQ(0, ends);
  // The main window ends the program through its closing window.
  EXPECT_TRUE(start.mainWindow->Unload());
  sarvinel::testing::RunClosingWindowToItsEnd(*start.mainWindow);
  EXPECT_EQ(1, ends);
}

TEST_F(StartWindow, TheUserCannotCloseIt) {
  start.Show();
  SendMessageA(start.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(start.IsVisible());
  EXPECT_TRUE(start.Timer1.Enabled());
}

TEST_F(StartWindow, PictureAtFiftySevenPercent) {
  start.Show();
  RunClockTo(6840);
  ASSERT_EQ(57, start.pg1.Value());
  start.tim4.SetEnabled(false);
  SaveStillPicture(start, start.Timer1, "frmStart");
}

class ClosingWindow : public ::testing::Test {
 protected:
  ClosingWindow() {
    closing.endProgram = [this] { ++ends; };
  }
  void TearDown() override { closing.Destroy(); }
  testsupport::ScopedSettings settings;
  sarvinel::frmEnd closing;
  int ends = 0;
};

TEST_F(ClosingWindow, EndsTheProgramOnTick101AndNotBefore) {
  closing.Show();
  ASSERT_TRUE(closing.IsVisible());
  EXPECT_EQ("Zatvaram program ..", closing.Label1.Caption());
  EXPECT_EQ(0x000000C0u, closing.Label1.ForeColor());
  ExpectSplashBar(closing.pg2, 7, 1, 5);
  EXPECT_EQ(30, closing.Timer1.Interval());
  EXPECT_TRUE(closing.Timer1.Enabled());

  for (int tick = 1; tick <= 100; ++tick) {
    closing.Timer1_Timer();
    if (tick == 57) {
      EXPECT_EQ("57", CaptionOf(closing.pg2));
    }
  }
  EXPECT_EQ(100, closing.pg2.Value());
  EXPECT_EQ(0, ends);
  // Whatever the user does, the window stays until the end.
  SendMessageA(closing.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closing.IsVisible());

  closing.Timer1_Timer();
  EXPECT_EQ(0, closing.pg2.Value());
  EXPECT_EQ(1, ends);
  // It ends the program once, also where the program does not end with it.
  EXPECT_FALSE(closing.Timer1.Enabled());
}

TEST_F(ClosingWindow, PictureAtFiftySeven) {
  closing.Show();
  for (int tick = 0; tick < 57; ++tick) closing.Timer1_Timer();
  SaveStillPicture(closing, closing.Timer1, "frmEnd");
}

}  // namespace
