#pragma once
// Separates what the server sends into the response headers, the audio and the metadata blocks.
// The receive buffer is the caller's; each call takes at most one piece off its front, so that a
// backlog is worked off one piece per step. The kind of a block comes from where it lies in the
// stream, never from what it holds.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sarvinel {

struct StreamPiece {
  enum class Kind {
    kNone,            // nothing complete yet: wait for more bytes
    kHeaderBlock,     // `info` holds the headers up to and including the empty line
    kHeadersTooLong,  // the headers passed kLongestHeaderBlock without their empty line
    kAudio,           // `audio` holds audio; `info` a metadata block to read when not empty
  };
  Kind kind = Kind::kNone;
  std::string audio;
  std::string info;
  bool flush = false;  // write the audio out before the metadata is read
};

// The kinds of block that ParseStreamInfo reads.
enum class InfoBlock { kHeaders, kMetadata };

// The metadata block's length unit: a length byte n announces 16 x n bytes.
constexpr int32_t kMetadataUnit = 16;

// The longest response header block taken, its empty line included. A server that sends more
// without ending it sends no stream.
constexpr size_t kLongestHeaderBlock = 65536;

// The most audio one piece holds. A period longer than this is taken in parts as they arrive,
// so no audio waits for the end of a long period and the buffers stay small whatever the
// server announces as its interval.
constexpr size_t kLargestAudioPiece = 65536;

// How much of the current audio period has been taken already.
struct PeriodPosition {
  size_t audioTaken = 0;
};

// Takes the next piece off the front of `buffer`.
// Header mode (`headersDone` false): the headers once their empty line has come; a new period
// begins after them. Audio mode: the rest of the current period of `metaInterval` bytes with
// its length byte and its metadata block once all of them have come, the period alone when the
// length byte is 0; or, while more than kLargestAudioPiece bytes of the period are due, the
// next kLargestAudioPiece of them. With no positive `metaInterval` the stream carries no
// metadata and everything waiting is audio, up to kLargestAudioPiece at a time. A piece of
// kind kHeadersTooLong empties `buffer` and frees its memory.
StreamPiece TakeNextPiece(std::string& buffer, bool headersDone, int32_t metaInterval,
                          PeriodPosition& position);

// Whether TakeNextPiece would take a piece off `buffer` now.
bool HasCompletePiece(const std::string& buffer, bool headersDone, int32_t metaInterval,
                      const PeriodPosition& position);

// How many bytes at the front of `buffer` are audio of the current period: what has arrived of
// it, up to its length byte. None in header mode.
size_t ArrivedAudio(const std::string& buffer, bool headersDone, int32_t metaInterval,
                    const PeriodPosition& position);

// Takes the audio that ArrivedAudio counts off the front of `buffer`, although its period is
// not complete: audio that has waited too long goes to the file. The rest of the period, its
// length byte and its metadata block are taken as usual once they have come.
std::string TakeArrivedAudio(std::string& buffer, bool headersDone, int32_t metaInterval,
                             PeriodPosition& position);

// Empties `buffer` at the end of a stream and returns the audio it still holds: the rest of the
// current period, the audio of the complete periods after it and of a trailing part of a
// period, without length bytes, metadata or unfinished headers.
std::string TakeRemainingAudio(std::string& buffer, bool headersDone, int32_t metaInterval,
                               const PeriodPosition& position);

}  // namespace sarvinel
