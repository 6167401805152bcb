#pragma once
// Files for the media player's tests: the MP3 fixture, junk, and a folder of scratch files.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Mp3Frames.h"
#include "tests/support/FileText.h"

inline constexpr char kToneFixture[] = "tone.mp3";
inline constexpr int kToneFrames = 78;
inline constexpr size_t kTonePcmBytes = kToneFrames * 1152 * 2 * 2;  // stereo, 16 bits

using testsupport::ReadFixture;

// Where each frame of a clean MP3 byte string begins.
inline std::vector<size_t> FrameOffsets(const std::string& mp3) {
  std::vector<size_t> offsets;
  for (size_t at = 0; at + 4 <= mp3.size();) {
    const auto h =
        platform::ParseMp3FrameHeader(reinterpret_cast<const unsigned char*>(mp3.data() + at));
    if (!h) break;
    offsets.push_back(at);
    at += h->frameBytes;
  }
  return offsets;
}

// The same bytes for the same seed on every run.
inline std::string PseudoRandomBytes(size_t count, uint32_t seed) {
  std::string bytes(count, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (char& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<char>(x >> 24);
  }
  return bytes;
}
