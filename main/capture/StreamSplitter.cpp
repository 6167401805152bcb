#include "main/capture/StreamSplitter.h"

namespace sarvinel {
namespace {

constexpr char kEndOfHeaders[] = "\r\n\r\n";

size_t MetadataLength(const std::string& buffer, size_t period) {
  return static_cast<size_t>(static_cast<unsigned char>(buffer[period])) * kMetadataUnit;
}

}  // namespace

bool HasCompletePiece(const std::string& buffer, bool headersDone, int32_t metaInterval) {
  if (!headersDone) return buffer.find(kEndOfHeaders) != std::string::npos;
  if (metaInterval <= 0) return !buffer.empty();
  const size_t period = static_cast<size_t>(metaInterval);
  return buffer.size() > period && buffer.size() >= period + 1 + MetadataLength(buffer, period);
}

StreamPiece TakeNextPiece(std::string& buffer, bool headersDone, int32_t metaInterval) {
  StreamPiece piece;
  if (!HasCompletePiece(buffer, headersDone, metaInterval)) return piece;
  if (!headersDone) {
    const size_t end = buffer.find(kEndOfHeaders);
    const size_t length = end + sizeof kEndOfHeaders - 1;
    piece.kind = StreamPiece::Kind::kHeaderBlock;
    piece.info = buffer.substr(0, length);
    buffer.erase(0, length);
    return piece;
  }
  if (metaInterval <= 0) {
    piece.kind = StreamPiece::Kind::kAudio;
    piece.audio = std::move(buffer);
    buffer.clear();
    return piece;
  }
  const size_t period = static_cast<size_t>(metaInterval);
  const size_t length = MetadataLength(buffer, period);
  piece.kind = StreamPiece::Kind::kAudio;
  piece.audio = buffer.substr(0, period);
  if (length) {
    piece.info = buffer.substr(period + 1, length);
    piece.flush = true;
  }
  buffer.erase(0, period + 1 + length);
  return piece;
}

std::string TakeRemainingAudio(std::string& buffer, bool headersDone, int32_t metaInterval) {
  std::string audio;
  if (headersDone && metaInterval <= 0) {
    audio = std::move(buffer);
  } else if (headersDone) {
    const size_t period = static_cast<size_t>(metaInterval);
    size_t at = 0;
    while (buffer.size() - at > period) {
      audio.append(buffer, at, period);
      at += period + 1 + MetadataLength(buffer, at + period);
      if (at >= buffer.size()) break;
    }
    if (at < buffer.size()) audio.append(buffer, at, std::string::npos);
  }
  buffer.clear();
  return audio;
}

}  // namespace sarvinel
