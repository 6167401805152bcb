#pragma once
// Finding MPEG audio Layer III frames in a byte stream that may still be growing and may hold
// bytes that are no audio at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct Mp3FrameHeader {
  int version = 0;  // 10 = MPEG-1, 20 = MPEG-2, 25 = MPEG-2.5
  int bitrateKbps = 0;
  int sampleRate = 0;
  int channels = 0;
  int samplesPerFrame = 0;
  int frameBytes = 0;  // the whole frame, header included

  // Frames that one decoder and one output format can take in a row.
  bool SameStreamAs(const Mp3FrameHeader& other) const {
    return version == other.version && sampleRate == other.sampleRate && channels == other.channels;
  }
};

// Reads the four header bytes at `p`. Only Layer III with a listed bitrate counts: free-format
// and reserved values are no frame for this player.
std::optional<Mp3FrameHeader> ParseMp3FrameHeader(const unsigned char* p);

struct Mp3Frame {
  Mp3FrameHeader header;
  std::string bytes;
};

// Cuts appended bytes into whole frames. A frame is trusted once the next frame header follows
// it exactly where its length says (or it follows such a frame), so stray sync bytes inside
// other data are not taken for audio; bytes that belong to no trusted frame are skipped.
class Mp3FrameScanner {
 public:
  void Append(const char* data, size_t size);

  // The next whole trusted frame, or nothing while more bytes are needed to decide.
  std::optional<Mp3Frame> Next();

  // Bytes thrown away since the last frame was found (or since the start).
  uint64_t skippedSinceLastFrame() const { return skipped_; }

 private:
  std::string buffer_;
  size_t pos_ = 0;
  std::optional<Mp3FrameHeader> previous_;  // the frame just taken, while the chain holds
  uint64_t skipped_ = 0;
};

}  // namespace platform
