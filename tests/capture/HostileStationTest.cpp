// Stations that send what no station should: intervals of any size, headers without end, error
// pages, line breaks inside titles, audio no player can decode, a new title in every period.
// The recorder keeps every file exact and its memory bounded, and a connection that brings no
// stream fails as any failed connection does.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/capture/StreamSplitter.h"
#include "main/windows/frmMain.h"
#include "platform/MediaPlayer.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/StreamSocket.h"
#include "tests/capture/MainWindowTest.h"
#include "tests/capture/StationAnswer.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"

namespace {

using platform::MessageBoxRequest;
using testsupport::IcyScript;
using testsupport::IcyServer;
using testsupport::ReadFileText;

constexpr DWORD kWaitMs = 60000;

// The most a receive buffer holds: an unfinished piece and one fetch from the socket.
constexpr size_t kReceiveBound = sarvinel::kLargestAudioPiece + 1 + 255 * sarvinel::kMetadataUnit +
                                 platform::StreamSocket::kReceiveChunk;

int FilesIn(const std::string& folder) {
  int count = 0;
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &entry))
    count += (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  return count;
}

class HostileStation : public testsupport::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
      boxes.push_back(request);
      return IDOK;
    });
  }

  void Start(IcyScript script) {
    server.Play(std::move(script));
    window.session.streamUrl = server.Url("/");
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording);
  }

  std::string UseOneFile(const std::string& name) {
    const std::string path = folder.File(name);
    window.optAllInOneFile.SetValue(true);
    window.txtSave.SetText(path);
    return path;
  }

  bool WaitUntilHandedOver(size_t bytes, DWORD ms = kWaitMs) {
    return platform::WaitPumpingUntil(
        [&] { return window.session.sessionBytes == static_cast<int32_t>(bytes); }, ms);
  }

  // The answer brought no stream: the ordinary message, and the face of a failed connection.
  void ExpectFailedConnection() {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Ne mogu da se spojim na server.");
    EXPECT_EQ(boxes[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(boxes[0].Buttons(), static_cast<UINT>(MB_OK));
    EXPECT_FALSE(window.session.isRecording);
    EXPECT_EQ(window.btRun.Caption(), "Upali Sarvinel");
    EXPECT_EQ(window.Label15.Caption(), "Konekcija izgubljena");
    EXPECT_TRUE(window.lbInterrupted.Visible());
    EXPECT_TRUE(window.tmrAnim.Enabled());
    EXPECT_EQ(window.session.recordingFile, 0);
    EXPECT_TRUE(server.WaitForClientClose());
  }

  IcyServer server;
  std::vector<MessageBoxRequest> boxes;
};

TEST_F(HostileStation, EveryIntervalIsRecordedExactlyWithBoundedMemory) {
  const struct {
    const char* metaint;
    int32_t interval;  // as the program reads the header
    size_t audioBytes;
  } cases[] = {
      {"0", 0, 2000},
      {"-1", -1, 2000},
      {"1", 1, 200},
      {"16", 16, 2048},
      {"8192", 8192, 16384},
      {"2147483647", 2147483647, sarvinel::kLargestAudioPiece},
      {"99999999999", 1215752191, sarvinel::kLargestAudioPiece},  // wrapped at 32 bits
      {"abc", 0, 2000},
  };
  int run = 0;
  for (const auto& c : cases) {
    const testsupport::StationAnswer answer =
        testsupport::MakeStationAnswer(c.metaint, c.interval, c.audioBytes);
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.metaint) + (byteByByte ? " byte by byte" : " in one burst"));
      const std::string path = UseOneFile("interval" + std::to_string(++run) + ".mp3");
      IcyScript script;
      if (byteByByte) {
        for (char b : answer.wire) script.Send(std::string(1, b));
      } else {
        script.Send(answer.wire);
      }
      Start(std::move(script));
      ASSERT_TRUE(WaitUntilHandedOver(answer.audio.size()));
      EXPECT_EQ(window.session.metaInterval, c.interval);
      // No audio waits for the end of a long period: it is in the file while the connection
      // is still open.
      if (c.interval > static_cast<int32_t>(sarvinel::kLargestAudioPiece)) {
        EXPECT_TRUE(ReadFileText(path) == answer.audio);
      }
      EXPECT_LE(static_cast<size_t>(window.session.maxBufferLength), kReceiveBound);
      window.btRun_Click();
      EXPECT_TRUE(ReadFileText(path) == answer.audio);
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HostileStation, HeadersWithoutEndAreAFailedConnectionAndTheirMemoryIsFreed) {
  const std::string path = UseOneFile("endless.mp3");
  IcyScript script;
  script.Send("ICY 200 OK\r\n");
  // Twice the bound, and the connection stays open.
  for (size_t sent = 0; sent < 2 * sarvinel::kLongestHeaderBlock; sent += 64)
    script.Send("x-filler:" + std::string(53, 'y') + "\r\n");
  Start(std::move(script));
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return !window.session.isRecording; }, kWaitMs));
  ExpectFailedConnection();
  EXPECT_LE(static_cast<size_t>(window.session.maxBufferLength),
            sarvinel::kLongestHeaderBlock + platform::StreamSocket::kReceiveChunk);
  EXPECT_LT(window.session.receiveBuffer.capacity(), 1024u);
  EXPECT_FALSE(window.session.headersDone);
  EXPECT_EQ(ReadFileText(path), "");
}

TEST_F(HostileStation, AnErrorAnswerIsAFailedConnectionAndNothingOfItIsRecorded) {
  const char* statusLines[] = {"HTTP/1.0 404 Not Found", "HTTP/1.1 302 Found"};
  for (const char* status : statusLines) {
    SCOPED_TRACE(status);
    boxes.clear();
    const std::string path = UseOneFile(std::string(status).substr(9, 3) + ".mp3");
    Start(IcyScript()
              .Headers({{"Content-Type", "text/html"}, {"Location", "http://elsewhere/"}}, status)
              .Send("<html><body>Nothing here\r\n\r\n</body></html>"));
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return !window.session.isRecording; }, kWaitMs));
    ExpectFailedConnection();
    EXPECT_EQ(ReadFileText(path), "");
  }
}

TEST_F(HostileStation, LineBreaksInsideMetadataAreATitle) {
  const std::string path = UseOneFile("titles.mp3");
  const std::string a1(16, '1'), a2(16, '2'), a3(16, '3');
  Start(IcyScript()
            .Headers({{"icy-metaint", "16"}})
            .Audio(a1)
            .Metadata("StreamTitle='One';\r\nicy-metaint:0\r\n")
            .Gate()
            .Audio(a2)
            .Metadata("StreamTitle='Two\r\nicy-metaint:5';")
            .Gate()
            .Audio(a3)
            .Metadata("StreamTitle='Three';"));
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return window.lbSong.Caption() == "One"; }, kWaitMs));
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.lbSong.Caption() == "Two##icy-metaint#5"; }, kWaitMs));
  server.Release();
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return window.lbSong.Caption() == "Three"; }, kWaitMs));
  EXPECT_EQ(window.session.metaInterval, 16);
  window.btRun_Click();
  EXPECT_EQ(ReadFileText(path), a1 + a2 + a3);
}

TEST_F(HostileStation, AudioThePlayerCannotDecodeKeepsTheSessionRunning) {
  const std::string path = UseOneFile("undecodable.mp3");
  // No byte that could begin an MP3 frame: nothing here is audio the player can decode.
  std::string noise = testsupport::NoiseBytes(3 * sarvinel::kLargestAudioPiece + 1000, 11);
  for (char& b : noise)
    if (b == '\xFF') b = '\xFE';
  const std::string first = noise.substr(0, 3 * sarvinel::kLargestAudioPiece);
  // 8 kbit/s: the player is pointed at the file once it holds more than 8 KiB.
  Start(
      IcyScript().Headers({{"icy-br", "8"}}).Audio(first).Gate().Audio(noise.substr(first.size())));
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.wmPlayer.playState() == platform::kPlayStateReady; }, kWaitMs));
  EXPECT_EQ(window.wmPlayer.URL(), path);
  EXPECT_TRUE(window.session.isRecording);
  server.Release();
  ASSERT_TRUE(WaitUntilHandedOver(noise.size()));
  EXPECT_TRUE(window.Loaded());
  window.btRun_Click();
  EXPECT_TRUE(ReadFileText(path) == noise);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HostileStation, AFloodOfTitlesForAMinuteLeavesEveryTitleItsExactFile) {
  // A new title in every period of 16 bytes, offered at 200 titles a second for a minute; the
  // station sends only as fast as the recorder takes them.
  constexpr int kTitles = 12000;
  constexpr int kTitlesPerPause = 10;
  constexpr DWORD kPauseMs = 50;
  constexpr DWORD kFloodMs = 60000;
  const auto titleOf = [](int n) {
    char text[16];
    std::snprintf(text, sizeof text, "Flood %05d", n);
    return std::string(text);
  };
  // Each title's audio, and then the audio of the titles after it, in order.
  std::string audio;
  for (int n = 0; n <= kTitles; ++n) {
    char text[17];
    std::snprintf(text, sizeof text, "audio %010d", n);
    audio.append(text, 16);
  }
  const auto audioFrom = [&](int n, size_t length) { return audio.substr(16u * n, length); };
  IcyScript script;
  script.Headers({{"icy-metaint", "16"}});
  std::string batch;
  for (int n = 0; n <= kTitles; ++n) {
    // The audio before the first title has no file; every other period belongs to the title
    // announced before it.
    batch += audioFrom(n, 16);
    batch += IcyScript::MetadataBytes(n < kTitles ? "StreamTitle='" + titleOf(n + 1) + "';" : "");
    if (n % kTitlesPerPause == kTitlesPerPause - 1 || n == kTitles) {
      script.Send(batch).Pause(kPauseMs);
      batch.clear();
    }
  }
  Start(std::move(script));
  platform::WaitPumpingUntil([&] { return window.session.sessionBytes == 16 * kTitles; }, kFloodMs);
  ASSERT_TRUE(window.session.isRecording);
  ASSERT_TRUE(window.Loaded());
  window.btRun_Click();

  // Every title shown got its own file with exactly its audio, and there is no other file. The
  // last one holds what had come of its audio when the session stopped, and the audio that
  // still waited then, whose titles were never read.
  const auto fileOf = [&](int n) { return folder.File("Snimci\\" + titleOf(n) + ".mp3"); };
  int titles = 0;
  while (titles < kTitles && testsupport::FileExists(fileOf(titles + 1))) ++titles;
  ASSERT_GT(titles, 1);
  EXPECT_EQ(FilesIn(folder.File("Snimci")), titles);
  int exact = 0;
  for (int n = 1; n < titles; ++n) exact += ReadFileText(fileOf(n)) == audioFrom(n, 16);
  EXPECT_EQ(exact, titles - 1);
  const std::string last = ReadFileText(fileOf(titles));
  EXPECT_TRUE(last == audioFrom(titles, last.size()));
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
