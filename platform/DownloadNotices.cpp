/*
 * Queues download notices for the owning thread. A new progress notice is merged into one of the
 * same read that is still waiting. ownerWoken_ records whether a wake-up is outstanding: Add sets
 * it, and Next or TakeNext clear it once the queue is empty.
 */
#include "platform/DownloadNotices.h"

#include <iterator>
#include <utility>

namespace platform {

bool DownloadNotices::Add(Notice notice) {
  if (!BringUpToDate(notice)) queue_.push_back(std::move(notice));
  // exchange returns the old flag, so only the first Add after a clear reports true, even when its
  // progress was merged.
  return !std::exchange(ownerWoken_, true);
}

bool DownloadNotices::BringUpToDate(const Notice& notice) {
  const auto* progressed = std::get_if<Progressed>(&notice);
  if (!progressed) return false;
  for (Notice& waiting : queue_) {
    auto* earlier = std::get_if<Progressed>(&waiting);
    if (earlier && earlier->readId == progressed->readId) {
      earlier->progress = progressed->progress;
      return true;
    }
  }
  return false;
}

const DownloadNotices::Notice* DownloadNotices::Next() {
  if (queue_.empty()) {
    ownerWoken_ = false;
    return nullptr;
  }
  return &queue_.front();
}

DownloadNotices::Notice DownloadNotices::TakeNext(bool& moreWaiting) {
  Notice next = std::move(queue_.front());
  queue_.pop_front();
  moreWaiting = !queue_.empty();
  if (!moreWaiting) ownerWoken_ = false;
  return next;
}

std::vector<DownloadNotices::Notice> DownloadNotices::TakeAll() {
  std::vector<Notice> all(std::make_move_iterator(queue_.begin()),
                          std::make_move_iterator(queue_.end()));
  queue_.clear();
  return all;
}

}  // namespace platform
