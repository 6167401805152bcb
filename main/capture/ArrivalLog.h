#pragma once
// When the bytes that wait in a buffer arrived. Bytes are added at the buffer's end as they
// arrive, and the buffer is only ever cut at its front, so the bytes it holds are always the
// last ones the log was told of.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace sarvinel {

class ArrivalLog {
 public:
  // `count` bytes arrived at `ms` (milliseconds of a clock that never goes back).
  void Add(size_t count, uint64_t ms);

  // When the first of the last `count` bytes arrived; nothing for none. The log forgets the
  // bytes before them, which have left the buffer. Bytes the log was never told of are taken to
  // have come with the oldest it knows.
  std::optional<uint64_t> FirstOfLast(size_t count);

 private:
  struct Arrival {
    size_t count;
    uint64_t ms;
  };
  std::deque<Arrival> arrivals_;
  size_t total_ = 0;
};

}  // namespace sarvinel
