// A station that sends faster than it plays: a burst of megabytes at once and then silence with
// the connection open, or pieces of a network packet at thirty times the speed of playback. The
// recorder keeps up with it, one piece of the stream at a time, and no title loses audio.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "main/capture/Statistics.h"
#include "main/windows/frmMain.h"
#include "platform/MessagePump.h"
#include "tests/capture/MainWindowTest.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"
#include "tests/support/WhenPumped.h"

namespace {

using sarvinel::frmMain;
using testsupport::IcyScript;
using testsupport::IcyServer;
using testsupport::ReadFileText;

// Generous: the recorder needs well under a second for a few megabytes.
constexpr DWORD kWaitMs = 60000;
constexpr int kMetaInterval = 8192;
constexpr int kPeriodsPerTitle = 12;

// What a station sends after its headers: audio periods of real MP3 audio (the player of the
// recorder gives up on bytes it cannot decode), each followed by its metadata block, a new title
// every kPeriodsPerTitle periods starting with the first block. The last block names a title
// too, so that one-file recording writes everything out.
struct Broadcast {
  std::string wire;
  std::string audio;                                        // every period, in order
  std::vector<std::pair<std::string, std::string>> titles;  // each title and its audio
};

Broadcast MakeBroadcast(int titleCount) {
  const std::string tone = testsupport::ReadFixture("tone.mp3");
  Broadcast broadcast;
  const int periods = titleCount * kPeriodsPerTitle + 1;
  for (int p = 0; p < periods; ++p) {
    std::string period;
    while (period.size() < static_cast<size_t>(kMetaInterval)) {
      const size_t at = broadcast.audio.size() % tone.size();
      const size_t take = std::min(kMetaInterval - period.size(), tone.size() - at);
      period.append(tone, at, take);
      broadcast.audio.append(tone, at, take);
    }
    if (p > 0) broadcast.titles.back().second += period;
    std::string metadata;
    if (p % kPeriodsPerTitle == 0) {
      const std::string title = "Artist " + std::to_string(p / kPeriodsPerTitle + 1) + " - Song";
      broadcast.titles.push_back({title, ""});
      metadata = "StreamTitle='" + title + "';";
    }
    broadcast.wire += period + IcyScript::MetadataBytes(metadata);
  }
  return broadcast;
}

std::vector<std::string> Pieces(const std::string& bytes, size_t size) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at < bytes.size(); at += size) pieces.push_back(bytes.substr(at, size));
  return pieces;
}

// A small window on the screen that notes what is still to do whenever it is painted.
class PaintedWindow {
 public:
  explicit PaintedWindow(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 8, 8, nullptr,
                            nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
  }
  ~PaintedWindow() { DestroyWindow(hwnd_); }
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  void Invalidate() { InvalidateRect(hwnd_, nullptr, FALSE); }

 private:
  static constexpr char kClassName[] = "FastStationPaintedWindow";
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PaintedWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      self->onPaint_();
      return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  std::function<void()> onPaint_;
  HWND hwnd_;
};

class FastStation : public testsupport::MainWindowTest {
 protected:
  void Start(IcyScript script) {
    server.Play(std::move(script));
    window.session.streamUrl = server.Url("/");
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording);
  }

  static IcyScript Headers() {
    IcyScript script;
    script.Headers({{"icy-br", "128"}, {"icy-metaint", std::to_string(kMetaInterval)}});
    return script;
  }

  std::string UseOneFile() {
    const std::string path = folder.File("all.mp3");
    window.optAllInOneFile.SetValue(true);
    window.txtSave.SetText(path);
    return path;
  }

  bool WaitUntilHandedOver(size_t bytes) {
    return platform::WaitPumpingUntil(
        [&] { return window.session.sessionBytes == static_cast<int32_t>(bytes); }, kWaitMs);
  }

  // Each title's file holds exactly the title's audio, and nothing else is in the folder.
  void ExpectEveryTitleInItsFile(const Broadcast& broadcast) {
    std::set<std::string> expected = {"Snimci"};
    for (const auto& [title, audio] : broadcast.titles) {
      const std::string name = "Snimci\\" + title + ".mp3";
      expected.insert(name);
      EXPECT_TRUE(ReadFileText(folder.File(name)) == audio) << title;
    }
    std::set<std::string> found;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(folder.File("Snimci\\*").c_str(), &entry);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &entry)) {
      if (entry.cFileName[0] != '.') found.insert(std::string("Snimci\\") + entry.cFileName);
    }
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    found.insert("Snimci");
    EXPECT_EQ(found, expected);
  }

  IcyServer server;
};

TEST_F(FastStation, ABurstIsRecordedWhileTheStationIsSilentAndRaisesNoWarning) {
  const Broadcast broadcast = MakeBroadcast(32);  // 3 MB
  const std::string path = UseOneFile();
  Start(Headers().Send(broadcast.wire));
  ASSERT_TRUE(WaitUntilHandedOver(broadcast.audio.size()));
  // The last title's block has written everything out, with the connection still open.
  EXPECT_TRUE(ReadFileText(path) == broadcast.audio);
  EXPECT_TRUE(window.session.isRecording);
  EXPECT_FALSE(window.lbInterrupted.Visible());
  EXPECT_TRUE(window.session.receiveBuffer.empty());
  // Far fewer fetches than periods, and none larger than what the socket takes at a time.
  EXPECT_EQ(window.lbPackets.Caption(), std::to_string(window.session.packetCount));
  EXPECT_GT(window.session.packetCount, 0);
  EXPECT_LE(window.session.maxPacket, static_cast<int32_t>(platform::StreamSocket::kReceiveChunk));
}

TEST_F(FastStation, TheLimitEndsTheSessionWithThePeriodThatReachesIt) {
  const Broadcast broadcast = MakeBroadcast(32);
  const std::string path = UseOneFile();
  window.optBreak[1].SetValue(true);
  window.txtBreak[1].SetText("1");
  size_t periods = 1;
  while (sarvinel::MegabytesLimitPercent(static_cast<int32_t>(periods * kMetaInterval), "1") < 100)
    ++periods;
  Start(Headers().Send(broadcast.wire));
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return !window.session.isRecording; }, kWaitMs));
  EXPECT_EQ(window.Label15.Caption(), "Presli ste limit");
  EXPECT_TRUE(ReadFileText(path) == broadcast.audio.substr(0, periods * kMetaInterval));
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST_F(FastStation, EveryTitleOfABurstGetsExactlyItsAudio) {
  const Broadcast broadcast = MakeBroadcast(32);
  Start(Headers().Send(broadcast.wire));
  // The audio before the first title has no file.
  ASSERT_TRUE(WaitUntilHandedOver(broadcast.audio.size() - kMetaInterval));
  window.btRun_Click();
  ExpectEveryTitleInItsFile(broadcast);
}

TEST_F(FastStation, EveryTitleGetsExactlyItsAudioAtThirtyTimesThePlayingSpeed) {
  // 128 kbit/s are 16,384 bytes a second; pieces of a network packet every 3 ms are about 30
  // times that, so that pieces arrive while a title's file is being opened.
  const Broadcast broadcast = MakeBroadcast(6);
  IcyScript script = Headers();
  for (const std::string& piece : Pieces(broadcast.wire, 1400)) script.Send(piece).Pause(3);
  Start(std::move(script));
  ASSERT_TRUE(WaitUntilHandedOver(broadcast.audio.size() - kMetaInterval));
  window.btRun_Click();
  ExpectEveryTitleInItsFile(broadcast);
}

TEST_F(FastStation, NothingIsHandledWhileAFileIsBeingOpened) {
  Start(IcyScript().Headers({{"icy-metaint", "16"}}));
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  const std::string a0(16, '0'), a1(16, '1'), a2(16, '2');
  // Three periods wait at once; the first announces a title, whose file is opened after a pump.
  const std::string rest =
      a1 + IcyScript::MetadataBytes("StreamTitle='Two';") + a2 + IcyScript::MetadataBytes("");
  window.session.receiveBuffer = a0 + IcyScript::MetadataBytes("StreamTitle='One';") + rest;
  bool pumped = false;
  std::string bufferAfterNotices;
  int32_t handedOverInside = -1;
  {
    testsupport::WhenPumped inside([&] {
      // A data arrival and the message of the next step come while the file is not open yet.
      window.Winsock_DataArrival(0);
      SendMessageA(window.hWnd(), frmMain::kStreamStepMessage, 0, 0);
      bufferAfterNotices = window.session.receiveBuffer;
      handedOverInside = window.session.sessionBytes;
      pumped = true;
    });
    window.StreamStep();
  }
  ASSERT_TRUE(pumped);
  EXPECT_EQ(bufferAfterNotices, rest);
  EXPECT_EQ(handedOverInside, 0);
  // The step that was interrupted went on after the pump, and the rest followed on its own.
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return window.session.sessionBytes == 32; }, kWaitMs));
  EXPECT_TRUE(window.session.receiveBuffer.empty());
  window.btRun_Click();
  EXPECT_EQ(ReadFileText(folder.File("Snimci\\One.mp3")), a1);
  EXPECT_EQ(ReadFileText(folder.File("Snimci\\Two.mp3")), a2);
}

TEST_F(FastStation, WaitingStepsLetPaintingGoFirst) {
  Start(IcyScript().Headers({{"icy-metaint", "16"}}));
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  // Steps follow each other as posted messages, which come before painting; they let it go
  // first once the give-way time is over, here at once, with one piece a step.
  window.SetStreamStepsGiveWayForTesting(0);
  window.SetStreamStepWorkForTesting(0);
  const std::string period = std::string(16, 'a') + IcyScript::MetadataBytes("");
  for (int i = 0; i < 20; ++i) window.session.receiveBuffer += period;
  size_t leftAtPaint = 0;
  PaintedWindow painted([&] { leftAtPaint = window.session.receiveBuffer.size(); });
  painted.Invalidate();
  window.StreamStep();
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return window.session.receiveBuffer.empty(); }, kWaitMs));
  EXPECT_GT(leftAtPaint, 0u);
}

TEST_F(FastStation, AStepWorksOffWaitingPiecesUntilItsTimeIsUp) {
  Start(IcyScript().Headers({{"icy-metaint", "16"}}));
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  const std::string period = std::string(16, 'a') + IcyScript::MetadataBytes("");
  for (int i = 0; i < 20; ++i) window.session.receiveBuffer += period;
  window.SetStreamStepWorkForTesting(0);
  window.StreamStep();
  EXPECT_EQ(window.session.receiveBuffer.size(), 19 * period.size());
  window.SetStreamStepWorkForTesting(60'000);
  window.StreamStep();
  EXPECT_TRUE(window.session.receiveBuffer.empty());
}

}  // namespace
