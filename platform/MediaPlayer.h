#pragma once
// A media player for MP3 files that may still be growing: it plays a file from its start while
// another handle keeps appending to it, and follows the growing end instead of stopping there.
//
// Play states it reports, in the platform's numbering:
//   Buffering (6)  from the moment a file is set until the first audio goes out, and whenever
//                  everything read has been played and the player waits for the file to grow;
//   Playing (3)    while audio goes out;
//   Ready (10)     the player cannot play here: there is no audio device (or it fails), the
//                  system has no decoder for the frames, the file cannot be opened, or its data
//                  cannot be decoded (more than 64 KiB in a row hold no MP3 frame that the
//                  system's decoder takes: another format, or no audio at all). The file is let
//                  go of at once; this is no stop;
//   Stopped (1)    only when playback really ends:
//                  - `URL` was set to the empty text (told to stop);
//                  - the file has not grown for StallWaitMs: at least the minimum stall wait
//                    (30 s by default, so that a writer whose own source pauses for some
//                    seconds is not taken for one that has finished) and at least twice the
//                    playing time of the largest piece the file ever grew by at once, so a
//                    writer that appends in big buffered pieces at a low bitrate is waited for.
//                  A file that keeps growing in time never reports it.
// After Ready or Stopped the player holds no file and plays nothing until `URL` is set again.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/AudioOutput.h"
#include "platform/Handles.h"

namespace platform {

enum PlayState : int32_t {
  kPlayStateUndefined = 0,
  kPlayStateStopped = 1,
  kPlayStatePlaying = 3,
  kPlayStateBuffering = 6,
  kPlayStateReady = 10,
};

// The default of the shortest time a file that stopped growing is waited for.
constexpr DWORD kDefaultMinimumStallWaitMs = 30'000;

// How long a file that stopped growing is waited for (see above); `bitrateKbps` 0 (not known
// yet) gives the minimum.
DWORD StallWaitMs(DWORD minimumMs, uint64_t largestGrowthBytes, int bitrateKbps);

class MediaPlayer {
 public:
  using OutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

  // Plays on the system's default wave output device. Create it on the GUI thread.
  MediaPlayer();
  explicit MediaPlayer(OutputFactory outputs);
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // A file path starts playing that file from its start (again, when it is the same path).
  // The empty text stops playing; when it returns, the player holds no file any more.
  void SetURL(const std::string& url);
  const std::string& URL() const { return url_; }

  // The last state raised through PlayStateChange.
  int32_t playState() const { return state_; }

  // Raised on the GUI thread, while it pumps messages, whenever the play state changes. The
  // handler may set `URL` or even destroy the player.
  std::function<void(int32_t NewState)> PlayStateChange;

  // Changes the minimum stall wait for files set from now on.
  void SetMinimumStallWait(DWORD ms) { minimumStallWaitMs_ = ms; }

 private:
  class Notifier;

  void StopWorker();
  void OnStateMessage(uint32_t generation, int32_t state);

  OutputFactory outputs_;
  std::unique_ptr<Notifier> notifier_;
  std::string url_;
  int32_t state_ = kPlayStateUndefined;
  uint32_t generation_ = 0;  // tells the current file's reports from those of an earlier one
  DWORD minimumStallWaitMs_ = kDefaultMinimumStallWaitMs;
  OwnedHandle stopWorker_;
  std::thread worker_;
};

}  // namespace platform
