#pragma once
// Separates what the server sends into the response headers, the audio and the metadata blocks.
// The receive buffer is the caller's; each call takes at most one piece off its front, so that a
// backlog is worked off one piece per step.
#include <cstdint>
#include <string>

namespace sarvinel {

struct StreamPiece {
  enum class Kind {
    kNone,         // nothing complete yet: wait for more bytes
    kHeaderBlock,  // `info` holds the headers up to and including the empty line
    kAudio,        // `audio` holds audio; `info` a metadata block to read when it is not empty
  };
  Kind kind = Kind::kNone;
  std::string audio;
  std::string info;
  bool flush = false;  // write the audio out before the metadata is read
};

// The metadata block's length unit: a length byte n announces 16 x n bytes.
constexpr int32_t kMetadataUnit = 16;

// Takes the next piece off the front of `buffer`.
// Header mode (`headersDone` false): the headers once their empty line has come.
// Audio mode: one audio period of `metaInterval` bytes, its length byte and its metadata block,
// once all of them have come; the period alone when the length byte is 0. With no positive
// `metaInterval` the stream carries no metadata and everything waiting is audio.
StreamPiece TakeNextPiece(std::string& buffer, bool headersDone, int32_t metaInterval);

// Whether TakeNextPiece would take a piece off `buffer` now.
bool HasCompletePiece(const std::string& buffer, bool headersDone, int32_t metaInterval);

// Empties `buffer` at the end of a stream and returns the audio it still holds: the audio of the
// complete periods and of a trailing part of a period, without length bytes, metadata or
// unfinished headers.
std::string TakeRemainingAudio(std::string& buffer, bool headersDone, int32_t metaInterval);

}  // namespace sarvinel
