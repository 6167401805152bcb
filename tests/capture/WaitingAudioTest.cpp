// Audio does not wait in memory: what the station has sent reaches the file once its oldest byte
// has waited ten seconds, and at once when the station ends or breaks the connection, while a
// station that sends at its full rate keeps its large writes. The clock that measures the wait
// is the test's own; the test reads the write-out timer that arriving audio sets and ticks it
// itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/capture/RecordingFiles.h"
#include "main/windows/frmMain.h"
#include "platform/MediaPlayer.h"
#include "platform/MessagePump.h"
#include "tests/capture/MainWindowTest.h"
#include "tests/capture/StationAnswer.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"

namespace {

using testsupport::IcyScript;
using testsupport::IcyServer;
using testsupport::ReadFileText;

constexpr DWORD kWaitMs = 60000;
constexpr int kMetaInterval = 16000;
const std::string kHeaders = "ICY 200 OK\r\nicy-br:128\r\nicy-metaint:16000\r\n\r\n";

class WaitingAudio : public testsupport::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window.SetTickCountForTesting([this] { return now; });
    // A step works off everything that waits, so that a wait for the bytes is a wait for their
    // handling.
    window.SetStreamStepWorkForTesting(60000);
    path = folder.File("session.mp3");
    window.optAllInOneFile.SetValue(true);
    window.txtSave.SetText(path);
  }

  void Start(IcyScript script) {
    server.Play(std::move(script));
    window.session.streamUrl = server.Url("/");
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording);
  }

  // Waits until the window has fetched `bytes` of the station's answer in all.
  bool WaitForReceived(size_t bytes) {
    return platform::WaitPumpingUntil(
        [&] { return window.session.bytesReceived == static_cast<int32_t>(bytes); }, kWaitMs);
  }

  int64_t FileSize() const { return static_cast<int64_t>(ReadFileText(path).size()); }

  ULONGLONG now = 5'000'000;
  IcyServer server;
  std::string path;
};

// Periods of audio with empty metadata, as a station sends between titles.
std::string Periods(const std::string& audio) {
  std::string wire;
  for (size_t at = 0; at < audio.size(); at += kMetaInterval) {
    wire.append(audio, at, kMetaInterval);
    if (audio.size() - at >= static_cast<size_t>(kMetaInterval))
      wire += IcyScript::MetadataBytes("");
  }
  return wire;
}

TEST_F(WaitingAudio, TheTailOfABurstReachesTheFileWithinTenSecondsOrAtTheEnd) {
  // 103 periods at once: the writes of 80,000 bytes (five periods) leave three periods in the
  // write buffer, and 5,000 bytes of the next period wait in the receive buffer for its end.
  const std::string audio = testsupport::NoiseBytes(103 * kMetaInterval + 5000, 3);
  const std::string rest = testsupport::NoiseBytes(kMetaInterval - 5000 + kMetaInterval, 4);
  const std::string written = audio.substr(0, 100 * kMetaInterval);
  enum class End { kSilent, kClose, kReset };
  for (End end : {End::kSilent, End::kClose, End::kReset}) {
    SCOPED_TRACE(static_cast<int>(end));
    DeleteFileA(path.c_str());
    IcyScript script;
    script.Send(kHeaders + Periods(audio)).Gate();
    if (end == End::kSilent) {
      script.Send(rest.substr(0, kMetaInterval - 5000))
          .Metadata("StreamTitle='Next';")
          .Send(rest.substr(kMetaInterval - 5000))
          .Metadata("");
    } else if (end == End::kClose) {
      script.Close();
    } else {
      script.Reset();
    }
    Start(std::move(script));
    ASSERT_TRUE(WaitForReceived(kHeaders.size() + Periods(audio).size()));
    EXPECT_EQ(window.session.sessionBytes, 103 * kMetaInterval);
    EXPECT_EQ(window.session.receiveBuffer.size(), 5000u);
    EXPECT_TRUE(ReadFileText(path) == written);

    if (end == End::kSilent) {
      // With the connection open, the audio waits until its oldest byte has waited 10 s.
      now += 9999;
      window.tmrWriteOut_Timer();
      EXPECT_TRUE(ReadFileText(path) == written);
      now += 1;
      window.tmrWriteOut_Timer();
      EXPECT_TRUE(ReadFileText(path) == audio);
      EXPECT_EQ(window.session.sessionBytes, static_cast<int32_t>(audio.size()));
      EXPECT_EQ(window.Label15.Caption(), "Online");
      // The station goes on where it stopped: the rest of the period, its title and the next.
      server.Release();
      ASSERT_TRUE(platform::WaitPumpingUntil(
          [&] { return window.session.sessionBytes == 105 * kMetaInterval; }, kWaitMs));
      EXPECT_TRUE(ReadFileText(path) == audio + rest.substr(0, kMetaInterval - 5000));
    } else {
      // The end of the connection writes everything out at once, and the session goes on.
      server.Release();
      ASSERT_TRUE(platform::WaitPumpingUntil(
          [&] { return FileSize() == int64_t{103} * kMetaInterval + 5000; }, kWaitMs));
      EXPECT_TRUE(ReadFileText(path) == audio);
      EXPECT_TRUE(window.session.receiveBuffer.empty());
      EXPECT_EQ(window.session.sessionBytes, static_cast<int32_t>(audio.size()));
    }
    EXPECT_TRUE(window.session.isRecording);
    window.btRun_Click();
    EXPECT_TRUE(ReadFileText(path) == (end == End::kSilent ? audio + rest : audio));
    window.txtSave.SetText(path);
  }
}

TEST_F(WaitingAudio, ArrivingAudioSetsTheWriteOutForTenSecondsAfterItsOldestByte) {
  // One period waits in the write buffer; four more fill the chunk and go with it; then part of
  // a period waits in the receive buffer.
  const std::string audio = testsupport::NoiseBytes(5 * kMetaInterval + 2000, 5);
  const std::string wire = Periods(audio);
  const size_t first = kMetaInterval + 1;
  const size_t chunk = 4 * (kMetaInterval + 1);
  IcyScript script;
  script.Send(kHeaders)
      .Gate()
      .Send(wire.substr(0, first))
      .Gate()
      .Send(wire.substr(first, chunk))
      .Gate()
      .Send(wire.substr(first + chunk));
  Start(std::move(script));
  ASSERT_TRUE(WaitForReceived(kHeaders.size()));
  EXPECT_FALSE(window.tmrWriteOut.Running());  // nothing waits

  const ULONGLONG arrived = now;
  server.Release();
  ASSERT_TRUE(WaitForReceived(kHeaders.size() + first));
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval);
  EXPECT_EQ(FileSize(), 0);
  EXPECT_TRUE(window.tmrWriteOut.Running());
  EXPECT_EQ(window.tmrWriteOut.Interval(), 10000);

  now = arrived + 3000;
  server.Release();
  ASSERT_TRUE(WaitForReceived(kHeaders.size() + first + chunk));
  EXPECT_EQ(FileSize(), 5 * kMetaInterval);

  // Part of the next period arrives 5 s after the first; the tick due for the first period
  // finds it 5 s old and comes again when it is 10 s old.
  now = arrived + 5000;
  server.Release();
  ASSERT_TRUE(WaitForReceived(kHeaders.size() + wire.size()));
  EXPECT_EQ(window.session.receiveBuffer.size(), 2000u);
  now = arrived + 10000;
  window.tmrWriteOut.Timer();
  EXPECT_EQ(FileSize(), 5 * kMetaInterval);
  EXPECT_TRUE(window.tmrWriteOut.Running());
  EXPECT_EQ(window.tmrWriteOut.Interval(), 5000);

  now = arrived + 15000;
  window.tmrWriteOut.Timer();
  EXPECT_TRUE(ReadFileText(path) == audio);
  EXPECT_FALSE(window.tmrWriteOut.Running());  // nothing waits any more
}

// Sends `perSecond` bytes of the station's answer each second for `seconds` seconds, ticks the
// write-out timer every second, and returns the file's size after each second with the audio
// that had arrived by then.
struct Second {
  int64_t fileSize;
  int64_t audioArrived;
};

class PacedStation : public WaitingAudio {
 protected:
  std::vector<Second> Stream(size_t perSecond, int seconds) {
    const std::string audio = testsupport::NoiseBytes(perSecond * seconds, 9);
    const std::string wire = Periods(audio);
    IcyScript script;
    script.Send(kHeaders);
    for (int s = 0; s < seconds; ++s) script.Gate().Send(wire.substr(s * perSecond, perSecond));
    Start(std::move(script));
    std::vector<Second> result;
    if (!WaitForReceived(kHeaders.size())) return result;
    for (int s = 0; s < seconds; ++s) {
      now += 1000;
      server.Release();
      const size_t sent = std::min(wire.size(), (s + 1) * perSecond);
      if (!WaitForReceived(kHeaders.size() + sent)) return result;
      window.tmrWriteOut_Timer();
      // The audio that has arrived: the bytes sent less the length bytes among them.
      const size_t lengthBytes = sent / (kMetaInterval + 1);
      result.push_back({FileSize(), static_cast<int64_t>(sent - lengthBytes)});
    }
    return result;
  }
};

TEST_F(PacedStation, ATricklingStationsFileGrowsWithinTenSeconds) {
  // A 128 kbit/s station that brings 1,500 bytes a second: the chunk alone would keep its
  // audio in memory for 44 s, and the player, which waits 30 s for a file to grow, would stop.
  const std::vector<Second> seconds = Stream(1500, 60);
  ASSERT_EQ(seconds.size(), 60u);
  int lastGrowth = -1;
  int longestGap = 0;
  int64_t largestGrowth = 0;
  for (int s = 0; s < 60; ++s) {
    // Everything that arrived ten seconds ago or earlier is in the file, and nothing else.
    const int64_t due = s >= 10 ? seconds[s - 10].audioArrived : 0;
    EXPECT_GE(seconds[s].fileSize, due) << s;
    EXPECT_LE(seconds[s].fileSize, seconds[s].audioArrived) << s;
    const int64_t before = s > 0 ? seconds[s - 1].fileSize : 0;
    if (seconds[s].fileSize > before) {
      longestGap = std::max(longestGap, s - lastGrowth);
      largestGrowth = std::max(largestGrowth, seconds[s].fileSize - before);
      lastGrowth = s;
    }
  }
  // The growth every 11 s (the oldest byte's 10 s and the station's second after it) is well
  // within what the player waits before it takes the file as finished.
  EXPECT_LE(longestGap, 11);
  EXPECT_LT(static_cast<DWORD>(longestGap) * 1000,
            platform::StallWaitMs(platform::kDefaultMinimumStallWaitMs,
                                  static_cast<uint64_t>(largestGrowth), 128));
  EXPECT_TRUE(window.session.isRecording);
  window.btRun_Click();
  EXPECT_EQ(FileSize(), seconds.back().audioArrived);
}

TEST_F(PacedStation, AStationAtItsFullRateKeepsItsLargeWrites) {
  // 128 kbit/s are 16,384 bytes a second: the chunk fills within 5 s, long before any audio has
  // waited 10 s, so the file grows only by whole pieces of at least 64 KiB.
  const std::vector<Second> seconds = Stream(16384, 30);
  ASSERT_EQ(seconds.size(), 30u);
  int64_t before = 0;
  int growths = 0;
  for (const Second& second : seconds) {
    if (second.fileSize != before) {
      EXPECT_GE(second.fileSize - before, int64_t{65536});
      ++growths;
    }
    before = second.fileSize;
  }
  // A write every five periods (80,000 bytes; four are 64,000): six for the thirty periods.
  EXPECT_EQ(growths, 6);
  EXPECT_EQ(window.session.sessionWrites, growths);
}

}  // namespace
