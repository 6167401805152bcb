#include "platform/MediaPlayer.h"

#include <algorithm>

#include "platform/CaughtExceptions.h"
#include "platform/Files.h"
#include "platform/Mp3Decoder.h"
#include "platform/Mp3Frames.h"
#include "platform/Window.h"
#include "platform/WindowMessages.h"

namespace platform {
namespace {

constexpr char kNotifierClass[] = "PlatformMediaPlayerNotifier";

constexpr DWORD kReadChunkBytes = 64 * 1024;
// Far more than any gap between frames of a real MP3 stream: the largest frame is 1,441 bytes.
constexpr uint64_t kUndecodableBytes = 64 * 1024;
// How often the end of a file is looked at again for new data.
constexpr DWORD kGrowthPollMs = 100;
constexpr DWORD kPieceMs = 250;

struct PlaybackJob {
  std::string path;
  HWND notify = nullptr;
  uint32_t generation = 0;
  HANDLE stop = nullptr;
  DWORD minimumStallWaitMs = 0;
  MediaPlayer::OutputFactory outputs;
};

// The worker thread's side: reads the file, decodes and feeds the output, and posts its play
// states to the GUI thread. It never touches the player object itself.
class Playback {
 public:
  explicit Playback(PlaybackJob job) : job_(std::move(job)) {}

  void Run() {
    try {
      Play();
    } catch (...) {
      // Out of memory and the like: playing ends, the recording does not.
      ReportCaughtException("the media player");
      Finish(kPlayStateReady);
    }
  }

 private:
  void Play() {
    Report(kPlayStateBuffering);
    file_ = OpenFileForSharedReading(job_.path);
    if (!file_) return Finish(kPlayStateReady);
    lastGrowth_ = GetTickCount64();

    for (;;) {
      bool atEnd = false;
      std::string pcm;
      if (!output_ || output_->HasRoom()) {
        while (pcm.size() < PieceBytes()) {
          auto frame = scanner_.Next();
          if (!frame) {
            // Audio this player cannot decode is no end of playback: the recording goes on.
            if (scanner_.skippedSinceLastFrame() + failedBytes_ > kUndecodableBytes) {
              return Finish(kPlayStateReady);
            }
            if (ReadMore() == 0) {
              atEnd = true;
              break;
            }
            continue;
          }
          if (!decoder_.Takes(frame->header)) {
            pcm.clear();  // of the earlier format; a change of format is rare enough
            if (!Start(frame->header)) return Finish(kPlayStateReady);
          }
          bitrateKbps_ = frame->header.bitrateKbps;
          if (decoder_.Decode(frame->bytes, pcm)) {
            failedBytes_ = 0;
          } else {
            failedBytes_ += frame->bytes.size();
          }
        }
      }

      if (!pcm.empty()) {
        if (!output_->Write(std::move(pcm))) return Finish(kPlayStateReady);
        Report(kPlayStatePlaying);
      } else if (atEnd && (!output_ || output_->Drained())) {
        Report(kPlayStateBuffering);
      }
      if (atEnd && GetTickCount64() - lastGrowth_ >
                       StallWaitMs(job_.minimumStallWaitMs, largestGrowth_, bitrateKbps_)) {
        return Finish(kPlayStateStopped);
      }

      HANDLE wake[2] = {job_.stop, output_ ? output_->PieceDoneEvent() : nullptr};
      const DWORD count = wake[1] ? 2 : 1;
      const bool waiting = atEnd || (output_ && !output_->HasRoom());
      if (WaitForMultipleObjects(count, wake, FALSE, waiting ? kGrowthPollMs : 0) ==
          WAIT_OBJECT_0) {
        return;  // told to stop; the player reports that itself
      }
    }
  }

  // Opens the decoder and a fresh output for frames like `header`; false when they cannot
  // play here.
  bool Start(const Mp3FrameHeader& header) {
    output_.reset();
    if (!decoder_.Open(header)) return false;
    output_ = job_.outputs();
    return output_ && output_->Open(decoder_.pcmFormat());
  }

  size_t PieceBytes() const {
    if (!decoder_.IsOpen()) return SIZE_MAX;  // keep reading until the first frame
    return decoder_.pcmFormat().nAvgBytesPerSec * kPieceMs / 1000;
  }

  // Reads on from the file; 0 at its current end.
  DWORD ReadMore() {
    readBuffer_.resize(kReadChunkBytes);
    DWORD got = 0;
    if (!ReadFile(file_.get(), readBuffer_.data(), kReadChunkBytes, &got, nullptr)) got = 0;
    if (got > 0) {
      scanner_.Append(readBuffer_.data(), got);
      growth_ += got;
      lastGrowth_ = GetTickCount64();
    } else {
      largestGrowth_ = std::max(largestGrowth_, growth_);
      growth_ = 0;
    }
    return got;
  }

  // Lets go of the file and the device before the GUI thread hears that playing is over, so
  // the file is free by the time it knows.
  void Finish(int32_t state) {
    output_.reset();
    decoder_.Close();
    file_.Close();
    Report(state);
  }

  void Report(int32_t state) {
    if (state == reported_) return;
    reported_ = state;
    PostMessageA(job_.notify, kPlayStateMessage, job_.generation, state);
  }

  PlaybackJob job_;
  OwnedHandle file_;
  Mp3FrameScanner scanner_;
  Mp3Decoder decoder_;
  std::unique_ptr<AudioOutput> output_;
  std::string readBuffer_;
  int32_t reported_ = kPlayStateUndefined;
  uint64_t failedBytes_ = 0;  // frames in a row the decoder refused
  ULONGLONG lastGrowth_ = 0;
  uint64_t growth_ = 0;         // bytes read since the end was last reached
  uint64_t largestGrowth_ = 0;  // the most the file ever grew by between two visits to its end
  int bitrateKbps_ = 0;
};

}  // namespace

DWORD StallWaitMs(DWORD minimumMs, uint64_t largestGrowthBytes, int bitrateKbps) {
  if (bitrateKbps <= 0) return minimumMs;
  // kbit/s is bits per millisecond.
  const uint64_t playingMs = largestGrowthBytes * 8 / static_cast<uint64_t>(bitrateKbps);
  return static_cast<DWORD>(
      std::min<uint64_t>(std::max<uint64_t>(minimumMs, 2 * playingMs), INFINITE - 1));
}

class MediaPlayer::Notifier : public Window {
 public:
  explicit Notifier(MediaPlayer& owner) : owner_(owner) {
    if (!CreateMessageWindow(kNotifierClass)) ReportFailure("making the player's message window");
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPlayStateMessage) {
      owner_.OnStateMessage(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
      return 0;  // the handler may have destroyed the player: touch nothing more
    }
    return Window::HandleMessage(message, wParam, lParam);
  }

 private:
  MediaPlayer& owner_;
};

MediaPlayer::MediaPlayer() : MediaPlayer(&MakeWaveOutput) {}

MediaPlayer::MediaPlayer(OutputFactory outputs)
    : outputs_(std::move(outputs)), notifier_(std::make_unique<Notifier>(*this)) {}

MediaPlayer::~MediaPlayer() { StopWorker(); }

void MediaPlayer::SetURL(const std::string& url) {
  StopWorker();
  url_ = url;
  ++generation_;
  if (url.empty()) {
    PostMessageA(notifier_->hwnd(), kPlayStateMessage, generation_, kPlayStateStopped);
    return;
  }
  stopWorker_ = OwnedHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!stopWorker_) {
    PostMessageA(notifier_->hwnd(), kPlayStateMessage, generation_, kPlayStateReady);
    return;
  }
  PlaybackJob job{url,     notifier_->hwnd(), generation_, stopWorker_.get(), minimumStallWaitMs_,
                  outputs_};
  worker_ = std::thread([job = std::move(job)]() mutable { Playback(std::move(job)).Run(); });
}

void MediaPlayer::StopWorker() {
  if (worker_.joinable()) {
    SetEvent(stopWorker_.get());
    worker_.join();
  }
  stopWorker_.Close();
}

void MediaPlayer::OnStateMessage(uint32_t generation, int32_t state) {
  if (generation != generation_ || state == state_) return;
  state_ = state;
  const auto handler = PlayStateChange;  // a copy: the handler may destroy the player
  if (handler) handler(state);
}

}  // namespace platform
