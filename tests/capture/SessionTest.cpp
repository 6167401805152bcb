// Whole recording sessions of the main window against the loopback radio server: the start,
// the request, the connection failures, the labels the stream fills in, and the stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "main/windows/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "tests/capture/MainWindowTest.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WhenPumped.h"

namespace {

using platform::MessageBoxRequest;
using platform::SocketState;
using sarvinel::frmMain;
using testsupport::IcyScript;
using testsupport::IcyServer;

// Caption the stream and song labels hold while no session runs; ExpectStoppedFace checks that a
// stop puts both labels back to it.
constexpr char kDesignCaption[] = ".:: ? ::.";
// Upper bound for each pumping wait, long enough that only a stuck session runs into it.
constexpr DWORD kWaitMs = 30000;

using testsupport::FileExists;

// The window and the test folder come from MainWindowTest; a test that expects a message box must
// call RecordMessageBoxes before its click, or no box is kept.
class RecordingSession : public testsupport::MainWindowTest {
 protected:
  // Answers every message box with OK and keeps what it asked.
  void RecordMessageBoxes() {
    // The busy pointer and socket state are sampled while the box is up, so tests can tell whether
    // the pointer was released before the box and whether a socket error or the deadline ended the
    // wait; IDOK lets the window go on as after a click on OK.
    platform::SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
      boxes.push_back(request);
      busyDuringBox = platform::BusyPointer::Active();
      socketStateAtBox = window.Winsock.State();
      return IDOK;
    });
  }

  // Lets the server send its next piece and pumps until `done`.
  template <typename Predicate>
  bool Next(IcyServer& server, Predicate done) {
    // The server holds each scripted piece at a Gate until released; pumping then lets the
    // window's socket events run. A false result means the deadline passed, so callers ASSERT on
    // it.
    server.Release();
    return platform::WaitPumpingUntil(done, kWaitMs);
  }

  // The idle face after any stop: captions back to the start text, settings enabled again, labels
  // at their design values and the save box pointing at Snimak.mp3 in the folder's Snimci.
  void ExpectStoppedFace() {
    EXPECT_FALSE(window.session.isRecording);
    EXPECT_EQ(window.btRun.Caption(), "Upali Sarvinel");
    EXPECT_EQ(window.mnuStartStop.Caption(), "Upali Sarvinel");
    EXPECT_TRUE(window.btRun.Enabled());
    EXPECT_TRUE(window.Label6.Enabled());
    EXPECT_TRUE(window.btRestart.Enabled());
    EXPECT_TRUE(window.mnuRestart.Visible());
    EXPECT_TRUE(window.ckUseTitleList.Enabled());
    EXPECT_TRUE(window.optSeparateFiles.Enabled());
    EXPECT_EQ(window.lbStream.Caption(), kDesignCaption);
    EXPECT_EQ(window.lbSong.Caption(), kDesignCaption);
    EXPECT_EQ(window.lbGenre.Caption(), ".....");
    EXPECT_EQ(window.lbBitrate.Caption(), "0");
    EXPECT_EQ(window.lbStream.ToolTipText(), "");
    EXPECT_EQ(window.txtSave.Text(), folder.Path() + "\\Snimci\\Snimak.mp3");
  }

  // Path that separate-files mode gives a title's recording inside the test folder.
  std::string Recording(const std::string& title) const {
    return folder.Path() + "\\Snimci\\" + title + ".mp3";
  }

  // Every box asked since RecordMessageBoxes, in order; the two fields below hold the state at the
  // latest box only.
  std::vector<MessageBoxRequest> boxes;
  bool busyDuringBox = false;
  SocketState socketStateAtBox = SocketState::kClosed;
};

TEST_F(RecordingSession, SendsTheRequestByteForByte) {
  IcyServer server;
  window.session.streamUrl = server.Url("/live?x=1");
  window.btRun_Click();
  ASSERT_TRUE(window.session.isRecording);
  // The exact bytes matter: "Icy-MetaData: 1" is what asks the server to interleave titles with
  // the audio.
  EXPECT_EQ(server.WaitForRequest(),
            "GET /live?x=1 HTTP/1.0\r\n"
            "Host: 127.0.0.1\r\n"
            "User-Agent: WinampMPEG/2.7\r\n"
            "Accept: */*\r\n"
            "Icy-MetaData: 1\r\n"
            "Connection: Close\r\n"
            "\r\n");
  EXPECT_EQ(window.btRun.Caption(), "Ugasi Sarvinel");
  EXPECT_EQ(window.mnuStartStop.Caption(), "Ugasi Sarvinel");
  EXPECT_TRUE(window.btRun.Enabled());
  EXPECT_FALSE(window.Label6.Enabled());
  EXPECT_FALSE(window.btEdit.Enabled());
  EXPECT_FALSE(window.btRestart.Enabled());
  EXPECT_FALSE(window.mnuRestart.Visible());
  EXPECT_FALSE(window.optSeparateFiles.Enabled());
  EXPECT_FALSE(window.ckUseTitleList.Enabled());
  EXPECT_TRUE(window.tmrAnim.Enabled());
  // Starting creates the Snimci folder even before any title arrives.
  EXPECT_TRUE(FileExists(folder.Path() + "\\Snimci"));
  // A session of separate files opens no file before the first title.
  EXPECT_EQ(window.session.recordingFile, 0);

  // The same button stops a running session; the server must then see the client close.
  window.btRun_Click();
  ExpectStoppedFace();
  EXPECT_FALSE(window.tmrAnim.Enabled());
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST_F(RecordingSession, RefusedConnectionFailsAtOnceAndStops) {
  RecordMessageBoxes();
  window.session.streamUrl =
      "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/";
  const ULONGLONG started = GetTickCount64();
  window.btRun_Click();
  // Refused is an answer: the wait does not run into its deadline.
  EXPECT_LT(GetTickCount64() - started, frmMain::kConnectWaitMs / 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Ne mogu da se spojim na server.");
  EXPECT_EQ(boxes[0].title, "Sarvinel");
  EXPECT_EQ(boxes[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(boxes[0].Buttons(), static_cast<UINT>(MB_OK));
  // The busy pointer was already off while the box was showing, not only after it.
  EXPECT_FALSE(busyDuringBox);
  EXPECT_FALSE(platform::BusyPointer::Active());
  ExpectStoppedFace();
  EXPECT_EQ(window.Label15.Caption(), "Konekcija izgubljena");
  EXPECT_TRUE(window.lbInterrupted.Visible());
  // Unlike a stop by the button, where the timer is off, a failed connection leaves the animation
  // timer running with the interrupted mark shown.
  EXPECT_TRUE(window.tmrAnim.Enabled());
}

TEST_F(RecordingSession, ServerThatNeverAcceptsFailsAtTheDeadlineLeavingTheSingleFileEmpty) {
  RecordMessageBoxes();
  testsupport::SilentListener listener;
  // A 300 ms wait keeps the deadline short, since this listener never answers.
  window.SetConnectWaitForTesting(300);
  window.optAllInOneFile.SetValue(true);
  const std::string single = folder.File("one.mp3");
  window.txtSave.SetText(single);
  window.session.streamUrl = listener.Url();
  window.btRun_Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Ne mogu da se spojim na server.");
  // A socket state other than kError at the box means the deadline, not a socket error, ended the
  // wait.
  EXPECT_NE(socketStateAtBox, SocketState::kError);  // still waiting: the deadline ended it
  EXPECT_FALSE(busyDuringBox);
  EXPECT_EQ(window.Label15.Caption(), "Konekcija izgubljena");
  EXPECT_TRUE(window.lbInterrupted.Visible());
  EXPECT_EQ(window.btRun.Caption(), "Upali Sarvinel");
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_TRUE(FileExists(single));
  // In all-in-one mode the single file is created empty at the start; the failure leaves it empty
  // and the handle reset to 0.
  EXPECT_EQ(testsupport::ReadFileText(single), "");
}

TEST_F(RecordingSession, ThePortIsTheLeadingNumberOfItsText) {
  IcyServer server;
  const std::string port = std::to_string(server.port());
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", server.port());
  // Each form must come out as the port, e.g. for port 8000 the texts "+8000", "&H1F40" and
  // "8000.4".
  const std::string forms[] = {"+" + port, std::string("&H") + hex, port + ".4"};
  for (size_t i = 0; i < std::size(forms); ++i) {
    window.session.streamUrl = "http://127.0.0.1:" + forms[i] + "/";
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording) << forms[i];
    // The index picks the i-th request the server has received, one per run of the loop.
    EXPECT_NE(server.WaitForRequest(i), "") << forms[i];
    window.btRun_Click();
  }

  // Ports that come out 0 or negative cannot be connected to.
  RecordMessageBoxes();
  for (const std::string& form : {std::string("0"), std::string("0.5"), "-" + port}) {
    window.session.streamUrl = "http://127.0.0.1:" + form + "/";
    window.btRun_Click();
    EXPECT_FALSE(window.session.isRecording) << form;
  }
  ASSERT_EQ(boxes.size(), 3u);
  for (const MessageBoxRequest& box : boxes) {
    EXPECT_EQ(box.text, "Ne mogu da se spojim na server.");
    EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONSTOP));
  }
}

TEST_F(RecordingSession, TheBusyPointerHoldsOverTheWholeWindowForTheWholeConnectWait) {
  RecordMessageBoxes();
  testsupport::SilentListener listener;
  window.SetConnectWaitForTesting(300);
  window.session.streamUrl = listener.Url();
  const HCURSOR hourglass = LoadCursor(nullptr, IDC_WAIT);
  const HWND places[] = {window.hWnd(), window.Label16.hWnd(), window.txtSave.hWnd()};
  // What each place answers when the mouse moves over it (the label shows the hand otherwise).
  const auto pointerOver = [](HWND place) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const LRESULT answered = SendMessageA(place, WM_SETCURSOR, reinterpret_cast<WPARAM>(place),
                                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return answered ? GetCursor() : nullptr;
  };
  std::vector<HCURSOR> duringTheWait;
  {
    // The callback samples the three places while btRun_Click pumps messages inside its connect
    // wait; the scope ends before the checks.
    testsupport::WhenPumped moves([&] {
      for (HWND place : places) duringTheWait.push_back(pointerOver(place));
    });
    window.btRun_Click();
  }
  // Besides the hourglass everywhere, the comparison requires exactly one round of three samples.
  EXPECT_EQ(duringTheWait, std::vector<HCURSOR>(std::size(places), hourglass));
  ASSERT_EQ(boxes.size(), 1u);
  // Once the box has shown, the label no longer answers with the hourglass.
  EXPECT_NE(pointerOver(window.Label16.hWnd()), hourglass);
}

TEST_F(RecordingSession, IllegalLocatorIsToldWithoutTouchingTheSocket) {
  RecordMessageBoxes();
  window.session.streamUrl = "ftp://radio.example:21/x";
  window.btRun_Click();
  ASSERT_EQ(boxes.size(), 1u);
  // The locator is shown upper-cased, and the socket never leaves kClosed.
  EXPECT_EQ(boxes[0].text,
            "FTP://RADIO.EXAMPLE:21/X\r\n\r\n is an illegal Internet Resource Locator.");
  EXPECT_EQ(boxes[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(window.Winsock.State(), SocketState::kClosed);
  EXPECT_EQ(window.Label15.Caption(), "Konekcija izgubljena");
  EXPECT_FALSE(window.session.isRecording);
}

TEST_F(RecordingSession, StreamFillsTheLabelsAndTheTitlesFilesHoldOnlyTheirAudio) {
  IcyServer server;
  const std::string a1(16, 'a'), a2(16, 'b'), a3(16, 'c'), a4(16, 'd');
  // The header names are matched in lower case with no space before the colon, so "ICY-NAME" and
  // "icy-genre " must not override the values; the values are trimmed.
  server.Play(IcyScript()
                  .Headers({{"icy-url", " http://test.example/ "},
                            {"icy-name", " Test FM "},
                            {"icy-genre", "Rock "},
                            {"ICY-NAME", "other case"},
                            {"icy-genre ", "space before the colon"},
                            {"icy-br", " 128kbps"},
                            {"icy-metaint", "1 6"}})
                  .Gate()
                  .Audio(a1)
                  .Metadata("StreamTitle='Artist & Song';StreamUrl='http://song.example/';")
                  .Gate()
                  .Audio(a2)
                  .Metadata("")
                  .Gate()
                  .Audio(a3)
                  .Metadata("StreamTitle='Next';")
                  .Gate()
                  // One piece, so that the tail is in before the stop.
                  .Audio(a4 + IcyScript::MetadataBytes("") + "tail"));
  window.session.streamUrl = server.Url("/");
  window.btRun_Click();
  ASSERT_TRUE(window.session.isRecording);

  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  EXPECT_EQ(window.lbStream.Caption(), "Test FM");
  EXPECT_EQ(window.lbStream.ToolTipText(), "Test FM");  // the name came after the link
  EXPECT_EQ(window.lbGenre.Caption(), "Rock");
  EXPECT_EQ(window.lbBitrate.Caption(), "128 kBit/sec");
  // The interval text "1 6" must come out as 16; the rates follow the bitrate: 128 x 1024 = 131072
  // for the threshold and 131072 / 8 = 16384 bytes a second.
  EXPECT_EQ(window.session.metaInterval, 16);
  EXPECT_EQ(window.session.bitrateKbps, 128);
  EXPECT_EQ(window.session.playbackThreshold, 131072);
  EXPECT_EQ(window.session.bytesPerSecond, 16384);

  // "&" in a title becomes "+" in the caption and in the file name.
  ASSERT_TRUE(Next(server, [&] { return window.lbSong.Caption() == "Artist + Song"; }));
  EXPECT_EQ(window.lbSong.ToolTipText(), "http://song.example/");  // the link came after
  EXPECT_TRUE(window.lbSong.FontUnderline());
  // Audio counted for the title after one period of 16 bytes; the empty metadata block that
  // follows keeps the title.
  ASSERT_TRUE(Next(server, [&] { return window.session.titleBytes == 16; }));
  ASSERT_TRUE(Next(server, [&] { return window.lbSong.Caption() == "Next"; }));
  ASSERT_TRUE(Next(server, [&] { return window.session.titleBytes == 16; }));
  // The packets label mirrors the session's count.
  EXPECT_EQ(window.lbPackets.Caption(), std::to_string(window.session.packetCount));
  EXPECT_GE(window.session.packetCount, 5);

  window.btRun_Click();
  ExpectStoppedFace();
  // The audio before the first title has no file; each title's file holds its audio only,
  // the last one with the tail that was still waiting when the session stopped.
  EXPECT_EQ(testsupport::ReadFileText(Recording("Artist + Song")), a2 + a3);
  EXPECT_EQ(testsupport::ReadFileText(Recording("Next")), a4 + "tail");
  // A stream stopped by the button reads "Offline", not the lost-connection text.
  EXPECT_EQ(window.Label15.Caption(), "Offline");
}

TEST_F(RecordingSession, BitrateHeaderSetsTheRatesFromTheWrappedProduct) {
  const struct {
    const char* value;
    int32_t kbps;
    int32_t threshold;
    int32_t perSecond;
  } cases[] = {
      {" 2.5 kbps", 2, 2048, 256},
      {"-1", -1, -1024, -128},
      // 2,097,153 x 1,024 passes 2^31 and wraps; the byte rate is an eighth of that.
      {"2097153", 2097153, -2147482624, -268435328},
  };
  // The threshold is kbps x 1024 in 32 bits and the byte rate an eighth of it: " 2.5 kbps" gives
  // 2, 2048 and 256; "-1" gives -1024 and -128.
  for (const auto& c : cases) {
    window.ParseStreamInfo(std::string("ICY 200 OK\r\nicy-br:") + c.value + "\r\n\r\n",
                           sarvinel::InfoBlock::kHeaders);
    EXPECT_EQ(window.session.bitrateKbps, c.kbps) << c.value;
    EXPECT_EQ(window.session.playbackThreshold, c.threshold) << c.value;
    EXPECT_EQ(window.session.bytesPerSecond, c.perSecond) << c.value;
    EXPECT_EQ(window.lbBitrate.Caption(), std::to_string(c.kbps) + " kBit/sec") << c.value;
  }
}

TEST_F(RecordingSession, StopInsideADataArrivalEndsThatArrival) {
  IcyServer server;
  const std::string a1(1024, '1'), a2(1024, '2');
  server.Play(IcyScript()
                  .Headers({{"icy-metaint", "1024"}})
                  .Gate()
                  .Audio(a1)
                  .Metadata("StreamTitle='One';")
                  .Gate()
                  .Audio(a2 + IcyScript::MetadataBytes("StreamTitle='Two';") + "33"));
  // A limit of 0 MB is reached by the first kilobyte written.
  window.optBreak[1].SetValue(true);
  // optBreak[1] with the text "0" sets the size limit the first kilobyte reaches.
  window.txtBreak[1].SetText("0");
  window.session.streamUrl = server.Url("/");
  window.btRun_Click();
  ASSERT_TRUE(window.session.isRecording);
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  ASSERT_TRUE(Next(server, [&] { return window.lbSong.Caption() == "One"; }));
  ASSERT_TRUE(window.session.isRecording);  // the audio before the title was not counted

  // The final piece carries a2, the "Two" metadata and "33" in one arrival; the stop caused by a2
  // must end that arrival before the rest is handled.
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return !window.session.isRecording; }, kWaitMs));
  // Reaching the limit shows its own caption and the out mark, with the bar full.
  EXPECT_EQ(window.Label15.Caption(), "Presli ste limit");
  EXPECT_TRUE(window.lbOut.Visible());
  EXPECT_EQ(window.Bar.Value(), 100);
  // The period that reached the limit went to the file once, without its metadata, and the
  // session ended with it: what came after it is not recorded, and the title after the stop
  // changed nothing and opened no file.
  EXPECT_EQ(testsupport::ReadFileText(Recording("One")), a2);
  EXPECT_EQ(window.lbSong.Caption(), kDesignCaption);
  EXPECT_FALSE(FileExists(Recording("Two")));
  EXPECT_EQ(window.session.recordingFile, 0);
}

TEST_F(RecordingSession, AnswerWithoutMetadataIntervalIsAllAudioEvenAfterOneWithIt) {
  IcyServer withMetadata;
  withMetadata.Play(IcyScript().Headers({{"icy-metaint", "16"}}));
  window.session.streamUrl = withMetadata.Url();
  window.btRun_Click();
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return window.session.metaInterval == 16; }, kWaitMs));
  window.btRun_Click();

  // Bytes that would pass for length bytes and metadata if the old interval still held.
  std::string audio;
  for (int i = 0; i < 48; ++i) audio += static_cast<char>(i % 7);
  IcyServer plain;
  plain.Play(IcyScript().Headers({{"icy-name", "Plain"}}).Gate().Audio(audio));
  window.optAllInOneFile.SetValue(true);
  const std::string single = folder.File("plain.mp3");
  window.txtSave.SetText(single);
  window.session.streamUrl = plain.Url();
  window.btRun_Click();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  // A new answer without icy-metaint must reset the interval to 0 rather than keep 16.
  EXPECT_EQ(window.session.metaInterval, 0);
  ASSERT_TRUE(Next(
      plain, [&] { return window.session.sessionBytes == static_cast<int32_t>(audio.size()); }));
  window.btRun_Click();
  EXPECT_EQ(testsupport::ReadFileText(single), audio);
}

TEST_F(RecordingSession, StopClosesTheConnectionAndStartCanRunAgain) {
  IcyServer server;
  server.Play(IcyScript().Headers({{"icy-name", "Again"}}));
  window.session.streamUrl = server.Url("/");
  // Two full runs against one server: each stop must close the socket so the next start can
  // connect again.
  for (int run = 0; run < 2; ++run) {
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording) << run;
    ASSERT_TRUE(
        platform::WaitPumpingUntil([&] { return window.lbStream.Caption() == "Again"; }, kWaitMs))
        << run;
    window.btRun_Click();
    EXPECT_TRUE(server.WaitForClientClose(run)) << run;
    EXPECT_EQ(window.Winsock.State(), SocketState::kClosed);
  }
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(RecordingSession, SmallHandlers) {
  // Setting the interval also switches the animation timer on.
  window.SetAnimationInterval(2500);
  EXPECT_EQ(window.tmrAnim.Interval(), 2500);
  EXPECT_TRUE(window.tmrAnim.Enabled());

  // The tray item only shows the toggle's state.
  const std::string caption = window.mnuStartStop.Caption();
  // The tray item does not toggle recording; its caption only mirrors the button's.
  window.mnuStartStop_Click();
  EXPECT_EQ(window.mnuStartStop.Caption(), caption);
  EXPECT_FALSE(window.session.isRecording);

  window.cboStations.Clear();
  window.optAllInOneFile.SetValue(true);
  window.EnableSettings(true);
  EXPECT_TRUE(window.txtSave.Enabled());
  EXPECT_TRUE(window.btSave.Enabled());
  // The station list is enabled only when it has items to choose from.
  EXPECT_FALSE(window.cboStations.Enabled());  // nothing to choose
  window.cboStations.AddItem("one");
  window.EnableSettings(true);
  EXPECT_TRUE(window.cboStations.Enabled());
  window.EnableSettings(false);
  EXPECT_FALSE(window.txtSave.Enabled());
  EXPECT_FALSE(window.cboStations.Enabled());
  EXPECT_FALSE(window.optSeparateFiles.Enabled());
  EXPECT_FALSE(window.optAllInOneFile.Enabled());
  window.optSeparateFiles.SetValue(true);
  window.EnableSettings(true);
  // In separate-files mode the save box stays disabled even when settings are enabled, since
  // titles name the files.
  EXPECT_FALSE(window.txtSave.Enabled());
  EXPECT_TRUE(window.optAllInOneFile.Enabled());
}

}  // namespace
