#pragma once
// MP3 frames to 16-bit PCM through the system's audio compression manager, whose MP3 decoder
// ships with Windows and with Wine.
// The multimedia headers need windows.h first and each other in this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>
// clang-format on

#include <string>

#include "platform/Mp3Frames.h"

namespace platform {

class Mp3Decoder {
 public:
  Mp3Decoder() = default;
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Prepares for frames like `header` (any open stream is closed first). False when the
  // system has no decoder for them.
  [[nodiscard]] bool Open(const Mp3FrameHeader& header);
  void Close();
  bool IsOpen() const { return stream_ != nullptr; }

  // The PCM format Decode produces; valid while open.
  const WAVEFORMATEX& pcmFormat() const { return pcm_; }
  // True when frames like `header` can go to this open decoder.
  bool Takes(const Mp3FrameHeader& header) const { return IsOpen() && header.SameStreamAs(input_); }

  // Decodes whole frames and appends their PCM to `pcm`. False when the decoder fails.
  bool Decode(const std::string& frames, std::string& pcm);

 private:
  HACMSTREAM stream_ = nullptr;
  Mp3FrameHeader input_;
  WAVEFORMATEX pcm_{};
  std::string pending_;  // input the decoder has not taken yet
};

}  // namespace platform
