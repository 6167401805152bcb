// The session's figures on the main window: the labels and the limit bar, the stop at the
// limit, the activity timer with its watchdog, the notice timer and the player's coupling to
// the closing of the window. Timer handlers are called directly.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "main/services/clsSystray.h"
#include "main/windows/frmMain.h"
#include "platform/MessagePump.h"
#include "platform/Numbers.h"
#include "tests/capture/MainWindowTest.h"
#include "tests/capture/TrayOwnerStub.h"
#include "tests/support/IcyServer.h"

namespace {

using sarvinel::frmMain;
using testsupport::IcyScript;
using testsupport::IcyServer;

constexpr DWORD kWaitMs = 30000;
constexpr int32_t k128Kbps = 16384;  // bytes per second of a 128 kbit/s stream
constexpr int kTicksBeforeTrip = 101;

int64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

class Statistics : public testsupport::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The tests tick the activity timer themselves. The real one keeps its Enabled state but
    // never ticks, so a long wait on a slow machine counts no silent ticks towards a warning.
    window.tmrAnim.SetInterval(0);
  }

  // Starts a session against `server`, which plays `script`, and waits for its headers.
  void Start(IcyServer& server, IcyScript script) {
    server.Play(std::move(script));
    window.session.streamUrl = server.Url("/");
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording);
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  }

  // One file for the whole session, so that every audio byte counts from the start.
  std::string UseOneFile() {
    const std::string path = folder.File("session.mp3");
    window.optAllInOneFile.SetValue(true);
    window.txtSave.SetText(path);
    return path;
  }

  void ExpectStoppedByLimit() {
    EXPECT_FALSE(window.session.isRecording);
    EXPECT_TRUE(window.lbOut.Visible());
    EXPECT_EQ(window.Label15.Caption(), "Presli ste limit");
    EXPECT_EQ(window.Bar.Value(), 100);
    EXPECT_EQ(window.btRun.Caption(), "Upali Sarvinel");
  }

  static std::string Megabytes(const char* whole, const char* fraction) {
    return std::string(whole) + platform::DecimalSeparator() + fraction + " MB";
  }
};

// With the default limits a session ends on the byte that makes the bar reach 99.5 %: 59:43
// of audio by minutes, 104,334,331 bytes by megabytes. The last byte arrives alone, through the
// real data path, and the file holds every byte once.
TEST_F(Statistics, DefaultLimitsStopTheSessionOnTheirByte) {
  const struct {
    bool minutes;
    const char* bitrate;
    int32_t alreadySaved;  // counted before the stream's audio, as if it had come before
    int32_t audio;         // audio before the last byte
    const char* timeBefore;
    const char* timeAtStop;
  } cases[] = {
      // 1 kbit/s is 128 bytes a second: 3,583 seconds in 458,624 bytes, all of them streamed.
      {true, "1", 0, 3583 * 128 - 1, "59:42", "59:43"},
      {false, "128", 104334331 - 4096 - 1, 4096, "106:08", "106:08"},
  };
  // At 1 kbit/s the file plays from its first kilobyte, and the player gives up on audio that is
  // no MP3: its stop would close the window in the middle of the test.
  window.wmPlayer.PlayStateChange = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes ? "minutes" : "megabytes");
    window.optBreak[c.minutes ? 0 : 1].SetValue(true);
    const std::string path = UseOneFile();
    DeleteFileA(path.c_str());
    IcyServer server;
    Start(server, IcyScript()
                      .Headers({{"icy-br", c.bitrate}})
                      .Gate()
                      .Audio(std::string(c.audio, 'a'))
                      .Gate()
                      .Audio("z"));
    window.session.sessionBytes = c.alreadySaved;
    const int32_t before = c.alreadySaved + c.audio;
    server.Release();
    ASSERT_TRUE(
        platform::WaitPumpingUntil([&] { return window.session.sessionBytes == before; }, kWaitMs));
    EXPECT_TRUE(window.session.isRecording);
    EXPECT_EQ(window.Bar.Value(), 99);
    EXPECT_EQ(window.lbTime.Caption(), c.timeBefore);
    EXPECT_FALSE(window.lbOut.Visible());

    server.Release();
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return !window.session.isRecording; }, kWaitMs));
    ExpectStoppedByLimit();
    EXPECT_EQ(window.lbTime.Caption(), c.timeAtStop);
    EXPECT_EQ(FileSize(path), c.audio + 1);
  }
  EXPECT_EQ(window.lbWritten.Caption(), Megabytes("99", "50"));
}

TEST_F(Statistics, LabelsShowTheAmountAndTheDurations) {
  IcyServer server;
  Start(server, IcyScript().Headers({{"icy-br", "128"}}));
  window.session.bytesPerSecond = k128Kbps;
  window.session.sessionBytes = 996147;
  window.session.titleBytes = 5 * k128Kbps + k128Kbps - 1;
  window.Display();
  EXPECT_EQ(window.lbWritten.Caption(), "973 kB");
  EXPECT_EQ(window.lbCurrTime[0].Caption(), "0:05");
  EXPECT_EQ(window.lbCurrTime[1].Caption(), "0:05");  // follows the first
  EXPECT_EQ(window.lbTime.Caption(), "1:00");
  EXPECT_EQ(window.Bar.Value(), 2);  // 60 of 3,601 seconds

  window.session.sessionBytes = 996148;
  window.Display();
  EXPECT_EQ(window.lbWritten.Caption(), Megabytes("0", "95"));

  // An unknown bitrate: the durations keep their text and the minutes limit stays at 0.
  window.session.bitrateKbps = 0;
  window.session.sessionBytes = 2000000000;
  window.session.titleBytes = 0;
  window.Display();
  EXPECT_EQ(window.lbWritten.Caption(), Megabytes("1907", "35"));
  EXPECT_EQ(window.lbTime.Caption(), "1:00");
  EXPECT_EQ(window.lbCurrTime[0].Caption(), "0:05");
  EXPECT_EQ(window.Bar.Value(), 0);
  EXPECT_TRUE(window.session.isRecording);
}

TEST_F(Statistics, LimitIsReadAtEveryRefresh) {
  // Half of the default 60 minutes, then the limit lowered to 30 during the session.
  IcyServer server;
  Start(server, IcyScript().Headers({{"icy-br", "128"}}));
  window.session.sessionBytes = 1800 * k128Kbps;
  window.Display();
  EXPECT_EQ(window.Bar.Value(), 50);
  EXPECT_TRUE(window.session.isRecording);
  window.txtBreak[0].SetText("30");
  window.Display();
  ExpectStoppedByLimit();
  window.txtBreak[0].SetText("60");

  const struct {
    int option;
    const char* limit;
    int32_t bytesBelow;  // shown without a stop
    int32_t barBelow;
    int32_t bytesAtLimit;
  } cases[] = {
      // A text without a number is the limit 0: one second, or about one kilobyte.
      {0, "abc", k128Kbps - 1, 0, k128Kbps},
      {1, "MB", 512, 50, 1019},
      {1, "-0.0009765625", 512, 50, 1024},  // a divisor of 0 counts as 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    IcyServer next;
    window.optBreak[c.option].SetValue(true);
    window.txtBreak[c.option].SetText(c.limit);
    Start(next, IcyScript().Headers({{"icy-br", "128"}}));
    window.session.sessionBytes = c.bytesBelow;
    window.Display();
    EXPECT_EQ(window.Bar.Value(), c.barBelow);
    EXPECT_TRUE(window.session.isRecording);
    window.session.sessionBytes = c.bytesAtLimit;
    window.Display();
    ExpectStoppedByLimit();
  }
}

// A new start counts from zero: nothing the session before received, saved or took time for
// shows in the next one, whose bar also reaches the limit by its own audio alone.
TEST_F(Statistics, ASecondSessionCountsItsBytesPacketsAndTimeFromZero) {
  const auto headers = IcyScript().Headers({{"icy-br", "128"}});
  const std::string threeSeconds(3 * k128Kbps, 'a'), twoSeconds(2 * k128Kbps, 'b');
  window.optBreak[0].SetValue(true);
  window.txtBreak[0].SetText("1");  // 61 seconds make the bar
  window.optAllInOneFile.SetValue(true);
  window.txtSave.SetText(folder.File("first.mp3"));
  IcyServer first;
  Start(first, IcyScript(headers).Gate().Audio(threeSeconds).Gate().Audio(twoSeconds));
  for (int32_t saved : {3 * k128Kbps, 5 * k128Kbps}) {
    first.Release();
    ASSERT_TRUE(
        platform::WaitPumpingUntil([&] { return window.session.sessionBytes == saved; }, kWaitMs));
  }
  EXPECT_EQ(window.lbTime.Caption(), "0:05");
  EXPECT_EQ(window.Bar.Value(), 8);
  for (int tick = 0; tick < 3; ++tick) window.tmrAnim_Timer();  // a moment without data
  window.btRun_Click();

  const sarvinel::SessionState& session = window.session;
  const struct {
    const char* name;
    const int32_t& value;
  } counters[] = {
      {"idleTicks", session.idleTicks},         {"packetCount", session.packetCount},
      {"bytesReceived", session.bytesReceived}, {"maxBufferLength", session.maxBufferLength},
      {"maxPacket", session.maxPacket},         {"sessionWrites", session.sessionWrites},
      {"sessionBytes", session.sessionBytes},
  };
  for (const auto& counter : counters) ASSERT_NE(counter.value, 0) << counter.name;

  window.txtSave.SetText(folder.File("second.mp3"));
  IcyServer second;
  second.Play(IcyScript(headers).Gate().Audio(twoSeconds));
  window.session.streamUrl = second.Url("/");
  window.btRun_Click();
  ASSERT_TRUE(session.isRecording);
  for (const auto& counter : counters) EXPECT_EQ(counter.value, 0) << counter.name;
  EXPECT_FALSE(session.headersDone);
  EXPECT_TRUE(session.receiveBuffer.empty());
  EXPECT_TRUE(session.infoText.empty());

  // The headers come in one arrival, the first of the session.
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return session.headersDone; }, kWaitMs));
  EXPECT_EQ(session.packetCount, 1);
  EXPECT_EQ(window.lbPackets.Caption(), "1");
  second.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return session.sessionBytes == static_cast<int32_t>(twoSeconds.size()); }, kWaitMs));
  EXPECT_EQ(session.bytesReceived,
            static_cast<int32_t>(headers.steps()[0].bytes.size() + twoSeconds.size()));
  EXPECT_EQ(window.lbWritten.Caption(), "32 kB");
  EXPECT_EQ(window.lbTime.Caption(), "0:02");
  EXPECT_EQ(window.Bar.Value(), 3);
}

TEST_F(Statistics, DiscardLowersTheAmountTheTimeAndTheBarAtOnce) {
  // One period is one second of a 128 kbit/s stream; each comes in its own arrival.
  const std::string second(k128Kbps, 'a');
  const char* titles[] = {"Keep", "Drop", "", "", "Next"};
  IcyScript script;
  script.Headers({{"icy-br", "128"}, {"icy-metaint", std::to_string(k128Kbps)}});
  for (const char* title : titles) {
    script.Gate().Audio(second).Metadata(*title ? std::string("StreamTitle='") + title + "';" : "");
  }
  window.optBreak[1].SetValue(true);
  window.txtBreak[1].SetText("1");  // 1,025 kB make the bar
  IcyServer server;
  Start(server, std::move(script));
  const auto feed = [&] {
    const int32_t arrivals = window.session.packetCount;
    server.Release();
    return platform::WaitPumpingUntil(
        [&] {
          return window.session.packetCount > arrivals && window.session.receiveBuffer.empty();
        },
        kWaitMs);
  };
  for (int period = 0; period < 4; ++period) ASSERT_TRUE(feed()) << period;
  // The audio before the first title has no file: "Keep" has one second, "Drop" two.
  ASSERT_EQ(window.session.sessionBytes, 3 * k128Kbps);
  EXPECT_EQ(window.lbWritten.Caption(), "48 kB");
  EXPECT_EQ(window.lbTime.Caption(), "0:03");
  EXPECT_EQ(window.lbCurrTime[0].Caption(), "0:02");
  EXPECT_EQ(window.Bar.Value(), 5);

  window.ckKill.SetValue(true);
  ASSERT_TRUE(feed());
  ASSERT_EQ(window.lbSong.Caption(), "Next");
  EXPECT_EQ(window.lbWritten.Caption(), "16 kB");
  EXPECT_EQ(window.lbTime.Caption(), "0:01");
  EXPECT_EQ(window.lbCurrTime[0].Caption(), "0:00");
  EXPECT_EQ(window.Bar.Value(), 2);
}

TEST_F(Statistics, WatchdogWarnsOnThe102ndSilentTickWhileRecording) {
  IcyServer server;
  Start(server, IcyScript().Headers({{"icy-metaint", "0"}}).Gate().Audio("more"));
  window.session.idleTicks = 0;  // the last data arrived just now
  for (int tick = 1; tick <= kTicksBeforeTrip; ++tick) window.tmrAnim_Timer();
  EXPECT_FALSE(window.lbInterrupted.Visible());
  EXPECT_TRUE(window.tmrAnim.Enabled());
  window.tmrAnim_Timer();
  EXPECT_TRUE(window.lbInterrupted.Visible());
  EXPECT_FALSE(window.tmrAnim.Enabled());
  EXPECT_TRUE(window.session.isRecording);  // no reconnection, no stop

  // Data starts the watchdog again, and the warning stays.
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.tmrAnim.Enabled(); }, kWaitMs));
  EXPECT_LT(window.session.idleTicks, kTicksBeforeTrip);
  EXPECT_TRUE(window.lbInterrupted.Visible());
  window.btRun_Click();
  EXPECT_TRUE(window.lbInterrupted.Visible());

  // The next start hides it.
  IcyServer next;
  Start(next, IcyScript().Headers({{"icy-br", "128"}}));
  EXPECT_FALSE(window.lbInterrupted.Visible());
  window.btRun_Click();

  // A trip outside a session hides a warning left from before.
  window.lbInterrupted.SetVisible(true);
  window.session.idleTicks = kTicksBeforeTrip;
  window.tmrAnim.SetEnabled(true);
  window.tmrAnim_Timer();
  EXPECT_FALSE(window.lbInterrupted.Visible());
  EXPECT_FALSE(window.tmrAnim.Enabled());
}

TEST_F(Statistics, ActivityPicturesTurnAndTheTermsLabelBlinksUntilAccepted) {
  window.session.idleTicks = 0;
  window.session.rulesAccepted = false;
  const bool bold = window.btAbout.FontBold();
  for (int tick = 1; tick <= 4; ++tick) {
    window.tmrAnim_Timer();
    EXPECT_EQ(window.session.animFrame, tick % 3);
    EXPECT_EQ(window.btAbout.FontBold(), tick % 2 == 1 ? !bold : bold) << tick;
  }
  // The pictures lie in a hidden frame; the one in front shows when the frame does.
  window.fraAnim.SetVisible(true);
  EXPECT_EQ(GetTopWindow(window.fraAnim.hWnd()), window.picAnim[4 % 3].hWnd());
  window.session.rulesAccepted = true;
  window.tmrAnim_Timer();
  window.tmrAnim_Timer();
  window.tmrAnim_Timer();
  EXPECT_EQ(window.btAbout.FontBold(), bold);
  EXPECT_TRUE(window.tmrAnim.Enabled());
}

TEST_F(Statistics, MinimisedTheTimerRestsAndTheBalloonGoes) {
  testsupport::RecordedTray tray(window);
  ASSERT_TRUE(tray.tray().IsIconInTray());
  ASSERT_EQ(tray.tray().ShowBalloon(L"Title", L"Sarvinel", 1, 10000), 0);
  std::vector<NOTIFYICONDATAW>& sent = tray.balloons;
  sent.clear();

  window.session.rulesAccepted = false;
  window.session.balloonsEnabled = false;  // no balloon of the minimising itself
  window.SetWindowState(platform::WindowState::Minimized);
  ASSERT_EQ(window.WindowState(), platform::WindowState::Minimized);
  const bool bold = window.btAbout.FontBold();
  window.tmrAnim_Timer();
  EXPECT_FALSE(window.tmrAnim.Enabled());
  EXPECT_EQ(window.btAbout.FontBold(), bold);  // no blinking while minimised
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].szInfo[0], L'\0');  // the balloon's text cleared: it is hidden
  window.SetWindowState(platform::WindowState::Normal);
}

TEST_F(Statistics, NoticeTimerClearsTheWritingNoticeAndTheDiscardMark) {
  constexpr platform::Color kRed = RGB(255, 0, 0);
  window.lbWriting.SetVisible(true);
  window.lbDiscard.SetVisible(true);
  window.tmrOff.SetEnabled(true);
  window.tmrOff_Timer();
  EXPECT_FALSE(window.lbWriting.Visible());
  EXPECT_TRUE(window.lbDiscard.Visible());  // not marked red: the mark stays
  EXPECT_FALSE(window.tmrOff.Enabled());

  window.lbDiscard.SetForeColor(kRed);
  window.tmrOff.SetEnabled(true);
  window.tmrOff_Timer();
  EXPECT_FALSE(window.lbDiscard.Visible());
  EXPECT_EQ(window.lbDiscard.ForeColor(), window.lbWillBe.ForeColor());
  EXPECT_FALSE(window.tmrOff.Enabled());
}

TEST_F(Statistics, PlayerStopPressesRestartOnlyInARecordingWithAPlayingFile) {
  int presses = 0;
  window.btRestart.Click = [&] { ++presses; };
  for (int32_t state : {1, 3, 10}) {
    for (int mask = 0; mask < 8; ++mask) {
      const bool warning = mask & 1, enabled = mask & 2, recording = mask & 4;
      window.lbInterrupted.SetVisible(warning);
      window.btRestart.SetEnabled(enabled);
      window.session.isRecording = recording;
      presses = 0;
      window.wmPlayer_PlayStateChange(state);
      EXPECT_EQ(presses, state == 1 && !warning && enabled && recording ? 1 : 0)
          << state << " " << mask;
    }
  }
  window.session.isRecording = false;
}

TEST_F(Statistics, PlaybackEndingInARecordingClosesTheWindowButTheStopDoesNot) {
  const std::string file = folder.File("playing.mp3");
  {
    std::ofstream out(file, std::ios::binary);
    out << std::string(4096, '\0');
  }
  const auto played = [&] {
    window.btRestart.SetEnabled(true);  // as when the recording file began to play
    window.wmPlayer.SetURL(file);
    return platform::WaitPumpingUntil(
        [&] {
          return window.wmPlayer.playState() != platform::kPlayStateStopped &&
                 window.wmPlayer.playState() != platform::kPlayStateUndefined;
        },
        kWaitMs);
  };
  const auto stopped = [&] {
    return platform::WaitPumpingUntil(
        [&] { return window.wmPlayer.playState() == platform::kPlayStateStopped; }, kWaitMs);
  };

  // The stop ends the session before it stops the player.
  IcyServer server;
  Start(server, IcyScript().Headers({{"icy-br", "128"}}));
  ASSERT_TRUE(played());
  window.btRun_Click();
  ASSERT_TRUE(stopped());
  EXPECT_TRUE(window.Loaded());

  // Playback that ends during the session closes the window.
  IcyServer next;
  Start(next, IcyScript().Headers({{"icy-br", "128"}}));
  ASSERT_TRUE(played());
  window.wmPlayer.SetURL("");
  EXPECT_TRUE(platform::WaitPumpingUntil([&] { return !window.Loaded(); }, kWaitMs));
}

TEST_F(Statistics, RestartPlaybackClosesTheWindowThroughItsClosingPath) {
  window.mnuRestart_Click();
  EXPECT_FALSE(window.Loaded());
}

}  // namespace
