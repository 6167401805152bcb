#pragma once
// Answers of a station built for a test: headers that announce an interval, then audio that
// holds every byte value (CR LF and zero bytes too) cut into periods with metadata blocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/IcyServer.h"

namespace testsupport {

// Bytes of every value in a fixed pseudo-random order.
inline std::string NoiseBytes(size_t count, uint32_t seed) {
  std::string bytes(count, '\0');
  for (char& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<char>(seed >> 24);
  }
  return bytes;
}

struct StationAnswer {
  std::string wire;
  std::string audio;
  // Each metadata block's text and the amount of audio before it.
  std::vector<std::pair<size_t, std::string>> blocks;
};

// The headers announce `metaint` as it is written, which the program reads as `interval`; the
// audio is `audioBytes` long, and each whole period is followed by its metadata block, every
// second one with a title.
inline StationAnswer MakeStationAnswer(const std::string& metaint, int32_t interval,
                                       size_t audioBytes) {
  StationAnswer answer;
  answer.wire = "ICY 200 OK\r\nicy-metaint:" + metaint + "\r\n\r\n";
  answer.audio = NoiseBytes(audioBytes, static_cast<uint32_t>(interval));
  if (interval <= 0) {
    answer.wire += answer.audio;
    return answer;
  }
  const size_t period = static_cast<size_t>(interval);
  for (size_t at = 0; at < audioBytes; at += period) {
    answer.wire.append(answer.audio, at, period);
    if (audioBytes - at < period) break;
    const size_t n = at / period;
    const std::string text = n % 2 ? "StreamTitle='" + std::to_string(n) + "';" : "";
    answer.wire += IcyScript::MetadataBytes(text);
    if (!text.empty()) answer.blocks.emplace_back(at + period, text);
  }
  return answer;
}

}  // namespace testsupport
