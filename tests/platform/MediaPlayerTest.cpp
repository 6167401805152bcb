// The media player against real files that another handle writes, as a recording is written
// while it is played. Most tests hand the player an output that takes PCM at once and counts
// it, so they run alike with or without a sound card; two tests use the system's device.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/Files.h"
#include "platform/MediaPlayer.h"
#include "platform/MessagePump.h"
#include "tests/platform/MediaPlayerTestFiles.h"

using namespace platform;

namespace {

constexpr DWORD kPatienceMs = 10'000;

struct CountedPcm {
  std::atomic<size_t> bytes{0};
  std::atomic<int> opens{0};
};

// Plays instantly: every piece is heard the moment it is written.
class CountingOutput : public AudioOutput {
 public:
  explicit CountingOutput(std::shared_ptr<CountedPcm> counts) : counts_(std::move(counts)) {}
  bool Open(const WAVEFORMATEX&) override {
    ++counts_->opens;
    return true;
  }
  bool HasRoom() override { return true; }
  bool Write(std::string pcm) override {
    counts_->bytes += pcm.size();
    return true;
  }
  bool Drained() override { return true; }
  HANDLE PieceDoneEvent() override { return nullptr; }

 private:
  std::shared_ptr<CountedPcm> counts_;
};

class MediaPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    folder_ = std::string(temp) + "player-test-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++serial);
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    path_ = folder_ + "\\recording.mp3";
    mp3_ = ReadFixture(kToneFixture);
    ASSERT_EQ(FrameOffsets(mp3_).size(), static_cast<size_t>(kToneFrames));
  }

  void TearDown() override {
    player_.reset();
    writer_.Close();
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // A player on the counting output, or on the system's device.
  MediaPlayer& MakePlayer(bool systemDevice = false) {
    if (systemDevice) {
      player_ = std::make_unique<MediaPlayer>();
    } else {
      player_ = std::make_unique<MediaPlayer>(
          [counts = counts_] { return std::make_unique<CountingOutput>(counts); });
    }
    player_->PlayStateChange = [this](int32_t NewState) {
      states_.push_back(NewState);
      if (GetCurrentThreadId() != testThread_) ++raisedElsewhere_;
    };
    return *player_;
  }

  // Starts the recording file as the recorder does and writes `bytes` to it.
  void StartWriting(const std::string& bytes) {
    writer_ = OpenFileForSharedWriting(path_);
    ASSERT_TRUE(writer_) << GetLastError();
    Append(bytes);
  }
  void Append(const std::string& bytes) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                          nullptr));
    ASSERT_EQ(written, bytes.size());
  }

  bool WaitForState(int32_t state) {
    return WaitPumpingUntil([&] { return player_ && player_->playState() == state; }, kPatienceMs);
  }
  bool WaitForPcm(size_t bytes) {
    return WaitPumpingUntil(
        [&] { return counts_->bytes == bytes && player_->playState() == kPlayStateBuffering; },
        kPatienceMs);
  }
  bool Reported(int32_t state) const {
    return std::find(states_.begin(), states_.end(), state) != states_.end();
  }

  // True when nothing holds the file any more: it goes at once and its name is free again.
  bool FileIsFree() {
    if (!DeleteFileA(path_.c_str())) return false;
    OwnedHandle again(CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(again);
  }

  std::string folder_, path_, mp3_;
  OwnedHandle writer_;
  std::shared_ptr<CountedPcm> counts_ = std::make_shared<CountedPcm>();
  std::unique_ptr<MediaPlayer> player_;
  std::vector<int32_t> states_;
  const DWORD testThread_ = GetCurrentThreadId();
  int raisedElsewhere_ = 0;
};

// The recorder's side of the sharing: the file starts empty, and others may read it meanwhile.
TEST_F(MediaPlayerTest, AFileWrittenForSharingStartsEmptyAndCanBeRead) {
  StartWriting("an earlier recording");
  writer_.Close();
  StartWriting("");
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(writer_.get(), &size));
  EXPECT_EQ(size.QuadPart, 0);
  Append("new");
  OwnedHandle reader(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(reader) << GetLastError();
  char bytes[8] = {};
  DWORD got = 0;
  ASSERT_TRUE(ReadFile(reader.get(), bytes, sizeof bytes, &got, nullptr));
  EXPECT_EQ(std::string(bytes, got), "new");
}

TEST_F(MediaPlayerTest, FollowsAFileThatGrowsWhilePlayed) {
  const std::vector<size_t> at = FrameOffsets(mp3_);
  // The writer stops in the middle of frame 30, as a buffered writer does.
  StartWriting(mp3_.substr(0, at[30] + 100));
  MediaPlayer& player = MakePlayer();
  player.SetURL(path_);
  EXPECT_EQ(player.URL(), path_);

  ASSERT_TRUE(WaitForPcm(30 * 1152 * 4)) << counts_->bytes;
  EXPECT_EQ(states_,
            (std::vector<int32_t>{kPlayStateBuffering, kPlayStatePlaying, kPlayStateBuffering}));

  Append(mp3_.substr(at[30] + 100, 5000));
  Append(mp3_.substr(at[30] + 100 + 5000));
  ASSERT_TRUE(WaitForPcm(kTonePcmBytes)) << counts_->bytes;
  EXPECT_FALSE(Reported(kPlayStateStopped));
  EXPECT_EQ(counts_->opens, 1);
  EXPECT_EQ(raisedElsewhere_, 0);
}

TEST_F(MediaPlayerTest, EmptyUrlStopsAndLetsGoOfTheFileAtOnce) {
  StartWriting(mp3_);
  MediaPlayer& player = MakePlayer();
  player.SetURL(path_);
  ASSERT_TRUE(WaitForPcm(kTonePcmBytes));

  writer_.Close();
  player.SetURL("");
  EXPECT_TRUE(FileIsFree());
  EXPECT_EQ(player.URL(), "");
  ASSERT_TRUE(WaitForState(kPlayStateStopped));
  EXPECT_EQ(std::count(states_.begin(), states_.end(), kPlayStateStopped), 1);
}

// A discarded recording is deleted while the player may still be on it.
TEST_F(MediaPlayerTest, TheFileCanBeDeletedWhileItIsPlayed) {
  StartWriting(mp3_);
  MediaPlayer& player = MakePlayer();
  player.SetURL(path_);
  ASSERT_TRUE(WaitForPcm(kTonePcmBytes));
  writer_.Close();
  EXPECT_TRUE(DeleteFileA(path_.c_str())) << GetLastError();
  player.SetURL("");
  ASSERT_TRUE(WaitForState(kPlayStateStopped));
}

TEST_F(MediaPlayerTest, JunkBetweenFramesIsSkipped) {
  const std::vector<size_t> at = FrameOffsets(mp3_);
  StartWriting(mp3_.substr(0, at[20]) + PseudoRandomBytes(4000, 3) + mp3_.substr(at[20]));
  MediaPlayer& player = MakePlayer();
  player.SetURL(path_);
  ASSERT_TRUE(WaitForPcm(kTonePcmBytes)) << counts_->bytes;
  EXPECT_FALSE(Reported(kPlayStateStopped));
}

// Another format, or no audio at all: the player cannot play it here, which is no end of
// playback.
TEST_F(MediaPlayerTest, DataThatIsNoMp3CannotPlayHereAndFreesTheFile) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"random bytes", PseudoRandomBytes(100'000, 5)},
      {"sync bytes only", std::string(100'000, '\xFF')},
      {"text",
       [] {
         std::string text;
         while (text.size() < 100'000) text += "not a sound at all\r\n";
         return text;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    states_.clear();
    StartWriting(c.bytes);
    MediaPlayer& player = MakePlayer();
    player.SetURL(path_);
    ASSERT_TRUE(WaitForState(kPlayStateReady));
    EXPECT_EQ(counts_->bytes, 0u);
    EXPECT_FALSE(Reported(kPlayStatePlaying));
    EXPECT_FALSE(Reported(kPlayStateStopped));
    writer_.Close();
    EXPECT_TRUE(FileIsFree());
  }
}

TEST_F(MediaPlayerTest, AFileThatStopsGrowingEndsAfterTheStallWait) {
  const std::vector<size_t> at = FrameOffsets(mp3_);
  StartWriting(mp3_.substr(0, at[5]));
  MediaPlayer& player = MakePlayer();
  player.SetMinimumStallWait(200);
  player.SetURL(path_);
  ASSERT_TRUE(WaitForState(kPlayStateStopped));
  EXPECT_EQ(states_, (std::vector<int32_t>{kPlayStateBuffering, kPlayStatePlaying,
                                           kPlayStateBuffering, kPlayStateStopped}));
  writer_.Close();
  EXPECT_TRUE(FileIsFree());
}

TEST(StallWaitMs, CoversTheLargestPieceAWriterAppendsAtOnce) {
  const struct {
    DWORD minimum;
    uint64_t growth;
    int kbps;
    DWORD wait;
  } cases[] = {
      {30'000, 0, 0, 30'000},         // nothing known yet
      {30'000, 500'000, 0, 30'000},   // no bitrate yet
      {30'000, 65'536, 128, 30'000},  // 4 s pieces
      {30'000, 65'536, 32, 32'768},   // 16 s pieces
      {30'000, 65'536, 8, 131'072},   // 64 s pieces
      {200, 2'090, 128, 260},        {30'000, uint64_t{1} << 60, 8, INFINITE - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StallWaitMs(c.minimum, c.growth, c.kbps), c.wait) << c.growth << " " << c.kbps;
  }
}

TEST_F(MediaPlayerTest, AFileThatCannotBeOpenedIsNoStop) {
  MediaPlayer& player = MakePlayer();
  player.SetURL(folder_ + "\\missing.mp3");
  ASSERT_TRUE(WaitForState(kPlayStateReady));
  EXPECT_FALSE(Reported(kPlayStateStopped));
}

// The program closes the window that owns the player when playback stops.
TEST_F(MediaPlayerTest, TheHandlerMayDestroyThePlayer) {
  StartWriting(mp3_);
  MediaPlayer& player = MakePlayer();
  player.PlayStateChange = [this](int32_t NewState) {
    if (NewState == kPlayStateStopped) player_.reset();
  };
  player.SetURL(path_);
  ASSERT_TRUE(WaitForState(kPlayStateBuffering));
  player.SetURL("");
  EXPECT_TRUE(WaitPumpingUntil([&] { return !player_; }, kPatienceMs));
}

// As on machines without a sound card: playing is impossible, recording goes on.
TEST_F(MediaPlayerTest, NoAudioDeviceIsNoStop) {
  if (waveOutGetNumDevs() != 0) GTEST_SKIP() << "this machine has an audio device";
  StartWriting(mp3_);
  MediaPlayer& player = MakePlayer(/*systemDevice=*/true);
  player.SetURL(path_);
  ASSERT_TRUE(WaitForState(kPlayStateReady));
  Append(mp3_);
  EXPECT_FALSE(Reported(kPlayStateStopped));
  writer_.Close();
  EXPECT_TRUE(FileIsFree());
}

TEST_F(MediaPlayerTest, PlaysOnTheSystemDevice) {
  if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "this machine has no audio device";
  StartWriting(mp3_);
  MediaPlayer& player = MakePlayer(/*systemDevice=*/true);
  player.SetURL(path_);
  ASSERT_TRUE(WaitForState(kPlayStatePlaying));
  // The sound is out, and the player waits for the file to grow.
  ASSERT_TRUE(WaitForState(kPlayStateBuffering));
  Append(mp3_);
  ASSERT_TRUE(WaitForState(kPlayStatePlaying));
  // Stopping with sound still queued on the device.
  writer_.Close();
  player.SetURL("");
  EXPECT_TRUE(FileIsFree());
  ASSERT_TRUE(WaitForState(kPlayStateStopped));
  EXPECT_EQ(std::count(states_.begin(), states_.end(), kPlayStateStopped), 1);
  EXPECT_FALSE(Reported(kPlayStateReady));
}

}  // namespace
