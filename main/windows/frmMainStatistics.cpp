// The session's figures on the main window, the limit that ends a session, the activity timer
// with its watchdog, and the player's way of closing the window.
#include "main/capture/Statistics.h"
#include "main/windows/frmMain.h"

namespace sarvinel {
namespace {

constexpr char kLimitReached[] = "Presli ste limit";
constexpr int32_t kFullBar = 100;

}  // namespace

void frmMain::ConnectStatisticsHandlers() {
  tmrAnim.Timer = [this] { tmrAnim_Timer(); };
  tmrOff.Timer = [this] { tmrOff_Timer(); };
  mnuRestart.Click = [this] { mnuRestart_Click(); };
  wmPlayer.PlayStateChange = [this](int32_t NewState) { wmPlayer_PlayStateChange(NewState); };
}

void frmMain::Display() {
  StatisticsInput input;
  input.sessionBytes = session.sessionBytes;
  input.titleBytes = session.titleBytes;
  input.bitrateKbps = session.bitrateKbps;
  input.bytesPerSecond = session.bytesPerSecond;
  // The limit is read at every refresh, so that a changed limit counts at once.
  input.limitInMinutes = optBreak[0].Value();
  const std::string limitText = txtBreak[input.limitInMinutes ? 0 : 1].Text();
  input.limitText = limitText;
  const StatisticsFigures figures = ComputeStatistics(input);

  lbWritten.SetCaption(figures.written);
  if (figures.titleTime) lbCurrTime[0].SetCaption(*figures.titleTime);
  if (figures.sessionTime) lbTime.SetCaption(*figures.sessionTime);
  Bar.SetValue(figures.percent);
  if (figures.percent == kFullBar && session.isRecording) {
    // The session ends with the piece that reached the limit: what was received after it is
    // not recorded. The stop writes out what is buffered and refreshes again; by then the
    // session no longer records, so that refresh does not stop a second time.
    session.receiveBuffer.clear();
    btRun_Click();
    lbOut.SetVisible(true);
    Label15.SetCaption(kLimitReached);
    Bar.SetValue(kFullBar);
  }
}

void frmMain::tmrAnim_Timer() {
  AnimationTickInput input;
  input.animFrame = session.animFrame;
  input.idleTicks = session.idleTicks;
  input.minimised = WindowState() == platform::WindowState::Minimized;
  input.rulesAccepted = session.rulesAccepted;
  const AnimationTickOutcome tick = AnimationTick(input);

  session.animFrame = tick.animFrame;
  picAnim[tick.animFrame].ZOrder(platform::ZOrderPosition::Front);
  session.idleTicks = tick.idleTicks;
  // Outside a session a trip clears a warning left from a failed start.
  if (tick.watchdogTripped) lbInterrupted.SetVisible(session.isRecording);
  if (tick.stopTimer) tmrAnim.SetEnabled(false);
  if (tick.hideBalloon && session.Systray) session.Systray->HideBalloon();
  if (tick.toggleTermsBold) btAbout.SetFontBold(!btAbout.FontBold());
}

void frmMain::tmrOff_Timer() {
  lbWriting.SetVisible(false);
  // A discard turned the mark red; it goes once the notice has been seen.
  if (lbDiscard.ForeColor() != lbWillBe.ForeColor()) {
    lbDiscard.SetVisible(false);
    lbDiscard.SetForeColor(lbWillBe.ForeColor());
  }
  tmrOff.SetEnabled(false);
}

void frmMain::wmPlayer_PlayStateChange(int32_t NewState) {
  // Playback that ends during a session with a playing file closes the window; under a
  // connection warning the player ran dry because the station did, and nothing happens.
  if (NewState == platform::kPlayStateStopped && !lbInterrupted.Visible()) {
    btRestart.SetValue(btRestart.Enabled() && session.isRecording);
  }
}

void frmMain::mnuRestart_Click() { btRestart.SetValue(true); }

}  // namespace sarvinel
