#pragma once
// What the download workers have to tell the thread that owns the downloads, in the order it
// came. A read's progress that still waits is brought up to date instead of queued again: the
// newest figures win, so however fast a read runs, at most one progress notice of it waits. The
// owner is woken once for what waits, and again only after it has found the queue empty.
//
// Not locked: its user holds a lock while it calls.
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "platform/UrlDownload.h"

namespace platform {

class DownloadNotices {
 public:
  struct Progressed {
    uint64_t readId;
    UrlReadProgress progress;
  };
  struct Completed {
    uint64_t readId;
    UrlReadCompletion completion;
  };
  using Notice = std::variant<Progressed, Completed>;

  // Adds a notice; true when the owner must be woken for it, false when a wake-up is on its way
  // already.
  bool Add(Notice notice);
  // The notice that comes next, left where it is; none when nothing waits, and the next Add
  // wakes the owner then.
  const Notice* Next();
  // Takes the next notice, which must be there; `moreWaiting` tells whether another follows,
  // for which the owner is to wake itself. When none does, the next Add wakes it.
  Notice TakeNext(bool& moreWaiting);
  // Takes every notice that waits, leaving none.
  std::vector<Notice> TakeAll();
  // A wake-up that could not be sent: the next Add tries again.
  void WakeFailed() { ownerWoken_ = false; }

 private:
  // Puts the figures of a progress notice into the waiting one of its read; false when none
  // waits.
  bool BringUpToDate(const Notice& notice);

  std::deque<Notice> queue_;
  bool ownerWoken_ = false;
};

}  // namespace platform
