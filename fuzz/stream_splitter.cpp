// The stream splitter fed in pieces of every size. The audio that comes out is exactly the
// audio that went in, each metadata block ends its period where the interval puts it, no piece
// holds more than kLargestAudioPiece of audio, no more than that is held back at the end, and
// the receive buffer stays bounded, whatever interval the server announces and however the
// network cuts the stream, also when the audio of unfinished periods is taken early. Raw bytes
// give the same result in one piece as in many.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/Check.h"
#include "main/capture/StreamSplitter.h"

namespace {

using fuzz::Check;
using sarvinel::ArrivedAudio;
using sarvinel::HasCompletePiece;
using sarvinel::kLargestAudioPiece;
using sarvinel::kLongestHeaderBlock;
using sarvinel::kMetadataUnit;
using sarvinel::PeriodPosition;
using sarvinel::StreamPiece;
using sarvinel::TakeArrivedAudio;

constexpr size_t kLongestBlock = 255 * kMetadataUnit;
constexpr size_t kLongestWire = 200'000;
constexpr char kHeaders[] = "ICY 200 OK\r\nicy-name:Fuzz\r\n\r\n";

// Every metadata block with the amount of audio that came before it.
using Blocks = std::vector<std::pair<size_t, std::string>>;

struct Outcome {
  std::string headers;
  std::string audio;      // handed over piece by piece
  std::string remaining;  // taken when the stream ends
  Blocks blocks;
  bool refused = false;
};

// Piece sizes from 1 to `largest` in a fixed pseudo-random order.
class PieceSizes {
 public:
  PieceSizes(uint32_t seed, size_t largest) : state_(seed), largest_(largest) {}
  size_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return 1 + (state_ >> 8) % largest_;
  }

 private:
  uint32_t state_;
  size_t largest_;
};

// Delivers `wire` in pieces and takes what the recorder's steps take: more is fetched only
// while no piece is complete. With `early`, now and then the audio that has arrived of an
// unfinished period is taken before more comes, as when it has waited too long.
Outcome Split(const std::string& wire, int32_t interval, PieceSizes sizes, bool early = false) {
  Outcome out;
  std::string buffer;
  bool headersDone = false;
  PeriodPosition position;
  size_t fed = 0;
  size_t largestDelivery = 0;
  for (;;) {
    if (!HasCompletePiece(buffer, headersDone, interval, position)) {
      if (early && sizes.Next() % 3 == 0) {
        const size_t arrived = ArrivedAudio(buffer, headersDone, interval, position);
        const std::string audio = TakeArrivedAudio(buffer, headersDone, interval, position);
        Check(audio.size() == arrived, "the audio that has arrived is taken");
        Check(ArrivedAudio(buffer, headersDone, interval, position) == 0,
              "nothing that has arrived is left behind");
        out.audio += audio;
      }
      if (fed == wire.size()) break;
      const size_t size = std::min(sizes.Next(), wire.size() - fed);
      buffer.append(wire, fed, size);
      fed += size;
      largestDelivery = std::max(largestDelivery, size);
      Check(buffer.size() <= std::max(kLongestHeaderBlock, kLargestAudioPiece + 1 + kLongestBlock) +
                                 largestDelivery,
            "the receive buffer stays bounded");
      continue;
    }
    const StreamPiece piece = TakeNextPiece(buffer, headersDone, interval, position);
    switch (piece.kind) {
      case StreamPiece::Kind::kNone:
        Check(false, "a complete piece is taken");
        break;
      case StreamPiece::Kind::kHeadersTooLong:
        Check(!headersDone, "only headers can be too long");
        Check(buffer.empty(), "headers too long leave nothing behind");
        out.refused = true;
        return out;
      case StreamPiece::Kind::kHeaderBlock:
        Check(!headersDone, "one header block");
        Check(piece.info.size() <= kLongestHeaderBlock, "the header block is bounded");
        Check(piece.info.find("\r\n\r\n") == piece.info.size() - 4,
              "the header block ends at its first empty line");
        headersDone = true;
        out.headers = piece.info;
        break;
      case StreamPiece::Kind::kAudio:
        Check(headersDone, "audio follows the headers");
        Check(piece.audio.size() <= kLargestAudioPiece, "a piece of audio is bounded");
        Check(piece.flush == !piece.info.empty(), "audio before metadata is flushed");
        Check(piece.info.size() % kMetadataUnit == 0 && piece.info.size() <= kLongestBlock,
              "a metadata block is what its length byte says");
        out.audio += piece.audio;
        if (!piece.info.empty()) out.blocks.emplace_back(out.audio.size(), piece.info);
        break;
    }
  }
  out.remaining = TakeRemainingAudio(buffer, headersDone, interval, position);
  Check(buffer.empty(), "the end of the stream empties the buffer");
  Check(out.remaining.size() <= kLargestAudioPiece, "no more than a piece is held back");
  return out;
}

// A station's stream built from the input: headers, then the audio cut into periods of
// `interval` bytes, each followed by a metadata block of arbitrary bytes (CR LF, "=", zero
// bytes and all).
void SplitsBuiltStream(FuzzedDataProvider& input) {
  const int32_t interval = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(-2, 700)
                                               : input.ConsumeIntegral<int32_t>();
  const size_t repeat = input.ConsumeIntegralInRange<size_t>(1, 200);
  const uint32_t seed = input.ConsumeIntegral<uint32_t>();
  const size_t largestPiece = input.ConsumeIntegralInRange<size_t>(1, 3 * kLargestAudioPiece);
  const std::string blockBytes = input.ConsumeRandomLengthString(kLongestBlock);
  std::string audio = input.ConsumeRemainingBytesAsString();
  const std::string once = audio;
  for (size_t i = 1; i < repeat && audio.size() < kLongestWire; ++i) audio += once;

  std::string wire = kHeaders;
  Blocks blocks;
  if (interval <= 0) {
    wire += audio;
  } else {
    const size_t period = static_cast<size_t>(interval);
    for (size_t at = 0, n = 0; at < audio.size(); at += period, ++n) {
      wire.append(audio, at, period);
      if (audio.size() - at < period) break;
      const size_t units = std::min<size_t>((n * 7 + seed) % 4, blockBytes.size() / kMetadataUnit);
      const std::string block = blockBytes.substr(0, units * kMetadataUnit);
      wire += static_cast<char>(units);
      wire += block;
      if (!block.empty()) blocks.emplace_back(at + period, block);
    }
  }
  for (bool early : {false, true}) {
    const Outcome out = Split(wire, interval, PieceSizes(seed, largestPiece), early);
    Check(!out.refused && out.headers == kHeaders, "the headers are read");
    Check(out.audio + out.remaining == audio, "audio out is audio in");
    Check(out.blocks == blocks, "every metadata block ends its period");
  }
}

// Any bytes at all, repeated to pass the bounds: one piece and many pieces give the same.
void SplitsRawBytes(FuzzedDataProvider& input) {
  const int32_t interval = input.ConsumeIntegral<int32_t>();
  const uint32_t seed = input.ConsumeIntegral<uint32_t>();
  const size_t largestPiece = input.ConsumeIntegralInRange<size_t>(1, 4096);
  const size_t repeat = input.ConsumeIntegralInRange<size_t>(1, 200);
  const std::string once = input.ConsumeRemainingBytesAsString();
  std::string wire = once;
  for (size_t i = 1; i < repeat && wire.size() < kLongestWire; ++i) wire += once;
  const Outcome whole = Split(wire, interval, PieceSizes(seed, wire.size() + 1));
  const Outcome pieces = Split(wire, interval, PieceSizes(seed, largestPiece), true);
  Check(whole.refused == pieces.refused && whole.headers == pieces.headers,
        "the headers do not depend on the pieces");
  Check(whole.audio + whole.remaining == pieces.audio + pieces.remaining,
        "the audio does not depend on the pieces");
  Check(whole.blocks == pieces.blocks, "the metadata does not depend on the pieces");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    SplitsBuiltStream(input);
  } else {
    SplitsRawBytes(input);
  }
  return 0;
}
