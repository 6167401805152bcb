/*
 * Keeps the arrival time of each batch of bytes and trims the oldest, so the log counts only bytes
 * still in the buffer.
 */
#include "main/capture/ArrivalLog.h"

#include <algorithm>

namespace sarvinel {

void ArrivalLog::Add(size_t count, uint64_t ms) {
  if (count == 0) return;
  arrivals_.push_back({count, ms});
  total_ += count;
}

std::optional<uint64_t> ArrivalLog::FirstOfLast(size_t count) {
  while (total_ > count) {
    Arrival& first = arrivals_.front();
    // Entries of 5 bytes at 10 and 5 at 20, asked for the last 7, become 2 at 10 and 5 at 20, and
    // the answer is 10.
    const size_t gone = std::min(first.count, total_ - count);
    first.count -= gone;
    total_ -= gone;
    if (first.count == 0) arrivals_.pop_front();
  }
  if (count == 0 || arrivals_.empty()) return std::nullopt;
  return arrivals_.front().ms;
}

}  // namespace sarvinel
