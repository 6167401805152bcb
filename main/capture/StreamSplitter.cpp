/*
 * Splits the bytes received from a server into pieces. The header block comes first and ends at
 * its empty line. After it come audio periods of `metaInterval` bytes, each followed by one length
 * byte and a metadata block of 16 times that byte. HasCompletePiece decides whether TakeNextPiece
 * can take a piece now. The caller's PeriodPosition carries how much of the current period has
 * already been taken; TakeNextPiece and TakeArrivedAudio advance it, and it is reset after the
 * headers and at each period end. TakeRemainingAudio strips length bytes and metadata from
 * whatever is left when the stream ends.
 */
#include "main/capture/StreamSplitter.h"

#include <algorithm>
#include <string_view>

namespace sarvinel {
namespace {

// This is searched for only within the first kLongestHeaderBlock bytes.
constexpr std::string_view kEndOfHeaders = "\r\n\r\n";

size_t MetadataLength(const std::string& buffer, size_t at) {
  // The byte is read unsigned, so 0x80 to 0xFF give 128 to 255 units rather than negative ones.
  // For example, a byte of 3 announces 48 bytes, and the most possible is 255 x 16 = 4080. The
  // caller must ensure that `at` is inside the buffer.
  return static_cast<size_t>(static_cast<unsigned char>(buffer[at])) * kMetadataUnit;
}

// Where the empty line of the headers ends, when it lies within the longest block taken.
size_t HeaderBlockLength(const std::string& buffer) {
  // An empty line that lies beyond the limit is not found, so a buffer that fills up without one
  // becomes kHeadersTooLong.
  const size_t end = std::string_view(buffer).substr(0, kLongestHeaderBlock).find(kEndOfHeaders);
  // A found block is at least 4 bytes long, so 0 can only mean that no empty line was found.
  return end == std::string_view::npos ? 0 : end + kEndOfHeaders.size();
}

// Audio bytes still due before the current period's length byte.
size_t AudioDue(int32_t metaInterval, const PeriodPosition& position) {
  // This assumes audioTaken never passes metaInterval. For example, an interval of 8192 with 3000
  // bytes taken leaves 5192 due.
  return static_cast<size_t>(metaInterval) - position.audioTaken;
}

}  // namespace

bool HasCompletePiece(const std::string& buffer, bool headersDone, int32_t metaInterval,
                      const PeriodPosition& position) {
  // A buffer that reaches the limit without an empty line also counts as complete, so that
  // TakeNextPiece can report kHeadersTooLong.
  if (!headersDone) return HeaderBlockLength(buffer) > 0 || buffer.size() >= kLongestHeaderBlock;
  if (metaInterval <= 0) return !buffer.empty();
  const size_t due = AudioDue(metaInterval, position);
  // For example, an interval of 100000 with nothing taken has 100000 due, so the piece is ready
  // once 65536 bytes are waiting.
  if (due > kLargestAudioPiece) return buffer.size() >= kLargestAudioPiece;
  // The size check comes first, which keeps buffer[due] in range and the subtraction from
  // wrapping. For example, with 10 due and a length byte of 2, 10 + 1 + 32 = 43 bytes are needed.
  return buffer.size() > due && buffer.size() - due - 1 >= MetadataLength(buffer, due);
}

StreamPiece TakeNextPiece(std::string& buffer, bool headersDone, int32_t metaInterval,
                          PeriodPosition& position) {
  StreamPiece piece;
  // A kNone piece leaves both the buffer and the position untouched.
  if (!HasCompletePiece(buffer, headersDone, metaInterval, position)) return piece;
  if (!headersDone) {
    const size_t length = HeaderBlockLength(buffer);
    if (length == 0) {
      piece.kind = StreamPiece::Kind::kHeadersTooLong;
      // Swapping with an empty string also releases the capacity, which clear() would keep.
      std::string().swap(buffer);
      return piece;
    }
    piece.kind = StreamPiece::Kind::kHeaderBlock;
    piece.info = buffer.substr(0, length);
    buffer.erase(0, length);
    position = PeriodPosition{};
    return piece;
  }
  piece.kind = StreamPiece::Kind::kAudio;
  if (metaInterval <= 0) {
    // No position is kept here, since there are no periods without metadata.
    const size_t length = std::min(buffer.size(), kLargestAudioPiece);
    piece.audio = buffer.substr(0, length);
    buffer.erase(0, length);
    return piece;
  }
  const size_t due = AudioDue(metaInterval, position);
  if (due > kLargestAudioPiece) {
    piece.audio = buffer.substr(0, kLargestAudioPiece);
    buffer.erase(0, kLargestAudioPiece);
    // For example, an interval of 100000 leaves 34464 due after this part, so the next call takes
    // the period's end.
    position.audioTaken += kLargestAudioPiece;
    return piece;
  }
  // HasCompletePiece has already ensured that due + 1 + length bytes are waiting.
  const size_t length = MetadataLength(buffer, due);
  piece.audio = buffer.substr(0, due);
  // A length byte of 0 still yields the period's audio, but with no metadata and no flush.
  if (length) {
    piece.info = buffer.substr(due + 1, length);
    piece.flush = true;
  }
  buffer.erase(0, due + 1 + length);
  position = PeriodPosition{};
  return piece;
}

size_t ArrivedAudio(const std::string& buffer, bool headersDone, int32_t metaInterval,
                    const PeriodPosition& position) {
  if (!headersDone) return 0;
  if (metaInterval <= 0) return buffer.size();
  // The limit keeps the length byte out of the count of audio bytes.
  return std::min(buffer.size(), AudioDue(metaInterval, position));
}

std::string TakeArrivedAudio(std::string& buffer, bool headersDone, int32_t metaInterval,
                             PeriodPosition& position) {
  const size_t length = ArrivedAudio(buffer, headersDone, metaInterval, position);
  std::string audio = buffer.substr(0, length);
  buffer.erase(0, length);
  // For example, an interval of 8192 with nothing taken and 3000 bytes waiting takes 3000 and
  // leaves 5192 due.
  if (metaInterval > 0) position.audioTaken += length;
  return audio;
}

std::string TakeRemainingAudio(std::string& buffer, bool headersDone, int32_t metaInterval,
                               const PeriodPosition& position) {
  std::string audio;
  if (headersDone && metaInterval <= 0) {
    audio = std::move(buffer);
  } else if (headersDone) {
    size_t due = AudioDue(metaInterval, position);
    size_t at = 0;
    // The first step uses the rest of the current period; every later step uses a full interval.
    while (at < buffer.size()) {
      // The tail holds no complete period end, so all of it is audio.
      if (buffer.size() - at <= due) {
        audio.append(buffer, at, std::string::npos);
        break;
      }
      audio.append(buffer, at, due);
      at += due;
      // This skips the length byte and its metadata. When the metadata is cut short, `at` passes
      // the end and the loop stops.
      at += 1 + MetadataLength(buffer, at);
      due = static_cast<size_t>(metaInterval);
    }
  }
  // The buffer is emptied in every mode, which drops unfinished headers too.
  buffer.clear();
  return audio;
}

}  // namespace sarvinel
