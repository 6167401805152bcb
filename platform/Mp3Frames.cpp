/*
 * Finds MP3 frames in bytes that arrive in pieces. Append adds bytes. Next parses a header at the
 * read position and hands out the frame only when the frame before it or the header right after it
 * has the same stream settings; otherwise it steps one byte on and counts the skip. A frame whose
 * bytes have not all arrived yields nothing and is parsed again after the next Append.
 */
#include "platform/Mp3Frames.h"

namespace platform {
namespace {

constexpr int kHeaderBytes = 4;
// Compacting the buffer only now and then keeps the copying small.
constexpr size_t kCompactAfter = 64 * 1024;

constexpr int kMpeg1Kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kMpeg2Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kMpeg1Rates[4] = {44100, 48000, 32000, 0};

}  // namespace

std::optional<Mp3FrameHeader> ParseMp3FrameHeader(const unsigned char* p) {
  // The frame sync: the first eleven bits all set.
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (p[1] >> 3) & 3;
  const int layerBits = (p[1] >> 1) & 3;
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  const bool padding = (p[2] >> 1) & 1;
  const int channelMode = p[3] >> 6;
  const int emphasis = p[3] & 3;
  if (versionBits == 1 || layerBits != 1 || rateIndex == 3 || emphasis == 2) return std::nullopt;

  Mp3FrameHeader h;
  h.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
  const bool mpeg1 = h.version == 10;
  h.bitrateKbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
  if (h.bitrateKbps == 0) return std::nullopt;
  // Rate index 0 gives 44,100 Hz for MPEG-1, 22,050 for MPEG-2 and 11,025 for MPEG-2.5.
  h.sampleRate = kMpeg1Rates[rateIndex] / (mpeg1 ? 1 : h.version == 20 ? 2 : 4);
  h.channels = channelMode == 3 ? 1 : 2;
  h.samplesPerFrame = mpeg1 ? 1152 : 576;
  // 128 kbps at 44,100 Hz gives 144 * 128000 / 44100 = 417 bytes, 418 with padding; 320 kbps at
  // 32,000 Hz gives 1,441.
  h.frameBytes = (mpeg1 ? 144 : 72) * h.bitrateKbps * 1000 / h.sampleRate + (padding ? 1 : 0);
  return h;
}

void Mp3FrameScanner::Append(const char* data, size_t size) {
  // Consumed bytes are dropped only here, so pos_ stays valid between calls to Next.
  if (pos_ >= kCompactAfter) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  buffer_.append(data, size);
}

std::optional<Mp3Frame> Mp3FrameScanner::Next() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.data());
  while (buffer_.size() - pos_ >= kHeaderBytes) {
    const auto header = ParseMp3FrameHeader(bytes + pos_);
    if (header) {
      const size_t end = pos_ + header->frameBytes;
      bool trusted = previous_ && previous_->SameStreamAs(*header);
      if (trusted) {
        // The frame's bytes are not all in yet: nothing is consumed, and the same header is parsed
        // again later.
        if (buffer_.size() < end) return std::nullopt;
      } else {
        // Without a frame before it, only the header that follows can vouch for this one.
        if (buffer_.size() < end + kHeaderBytes) return std::nullopt;
        const auto following = ParseMp3FrameHeader(bytes + end);
        trusted = following && following->SameStreamAs(*header);
      }
      if (trusted) {
        Mp3Frame frame{*header, buffer_.substr(pos_, header->frameBytes)};
        pos_ = end;
        previous_ = header;
        skipped_ = 0;
        return frame;
      }
    }
    // A byte that starts no confirmed frame breaks the chain, so the next header must again be
    // confirmed by the one after it.
    previous_.reset();
    ++pos_;
    ++skipped_;
  }
  return std::nullopt;
}

}  // namespace platform
