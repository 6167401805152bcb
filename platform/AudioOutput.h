#pragma once
// Where the media player sends decoded PCM to be heard. Only the player's worker thread uses
// an output, so implementations need no locking of their own.
// mmsystem.h needs windows.h first.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <memory>
#include <string>

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Opens the device for `format`; false when there is nothing to play on.
  [[nodiscard]] virtual bool Open(const WAVEFORMATEX& format) = 0;
  // True when Write would take another piece now.
  virtual bool HasRoom() = 0;
  // Queues a piece of PCM; false when the device fails.
  virtual bool Write(std::string pcm) = 0;
  // True when everything written has been played.
  virtual bool Drained() = 0;
  // Signalled whenever a written piece has been played; null when pieces never wait.
  virtual HANDLE PieceDoneEvent() = 0;
};

// The system's default wave output device.
std::unique_ptr<AudioOutput> MakeWaveOutput();

}  // namespace platform
