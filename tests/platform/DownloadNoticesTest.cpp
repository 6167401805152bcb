// The notices of the downloads on their way to the thread that owns them: in the order they
// came, with a read's waiting progress brought up to date instead of queued again, and one
// wake-up for whatever waits.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/DownloadNotices.h"

namespace {

using platform::DownloadNotices;

DownloadNotices::Notice Progress(uint64_t read, int64_t bytes) {
  return DownloadNotices::Progressed{read, {"Id", bytes, 1000}};
}
DownloadNotices::Notice Completion(uint64_t read, int64_t bytes) {
  return DownloadNotices::Completed{read, {"Id", bytes, true, "file"}};
}

// What a notice says, as "P<read>:<bytes>" or "C<read>:<bytes>".
std::string Said(const DownloadNotices::Notice& notice) {
  if (const auto* p = std::get_if<DownloadNotices::Progressed>(&notice))
    return "P" + std::to_string(p->readId) + ":" + std::to_string(p->progress.bytesRead);
  const auto& c = std::get<DownloadNotices::Completed>(notice);
  return "C" + std::to_string(c.readId) + ":" + std::to_string(c.completion.bytesRead);
}

std::vector<std::string> TakeEach(DownloadNotices& notices) {
  std::vector<std::string> said;
  bool more = true;
  while (more && notices.Next()) said.push_back(Said(notices.TakeNext(more)));
  return said;
}

TEST(DownloadNotices, AReadsWaitingProgressTakesTheNewestFigures) {
  const struct {
    const char* what;
    std::vector<DownloadNotices::Notice> added;
    std::vector<std::string> taken;
  } cases[] = {
      {"one read's figures while its first notice waits",
       {Progress(1, 0), Progress(1, 16), Progress(1, 32)},
       {"P1:32"}},
      {"each read keeps its own place",
       {Progress(1, 16), Progress(2, 5), Progress(1, 48), Progress(2, 9)},
       {"P1:48", "P2:9"}},
      {"the last figures stay ahead of the completion",
       {Progress(1, 16), Progress(1, 100), Completion(1, 100)},
       {"P1:100", "C1:100"}},
      {"a completion is never merged",
       {Completion(1, 10), Progress(2, 5), Completion(2, 7)},
       {"C1:10", "P2:5", "C2:7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DownloadNotices notices;
    for (const auto& notice : c.added) notices.Add(notice);
    EXPECT_EQ(TakeEach(notices), c.taken);
  }
}

TEST(DownloadNotices, TheOwnerIsWokenOnceForWhatWaits) {
  DownloadNotices notices;
  EXPECT_TRUE(notices.Add(Progress(1, 0)));
  EXPECT_FALSE(notices.Add(Progress(1, 16)));
  EXPECT_FALSE(notices.Add(Completion(2, 5)));
  bool more = false;
  notices.TakeNext(more);
  EXPECT_TRUE(more);  // the owner wakes itself for the rest
  EXPECT_FALSE(notices.Add(Progress(3, 1)));
  notices.TakeNext(more);
  notices.TakeNext(more);
  EXPECT_FALSE(more);
  // Found empty: the next notice wakes the owner again.
  EXPECT_TRUE(notices.Add(Progress(1, 32)));
  // A wake-up that could not be sent is sent with the next notice.
  notices.WakeFailed();
  EXPECT_TRUE(notices.Add(Progress(1, 48)));
  EXPECT_EQ(TakeEach(notices), std::vector<std::string>{"P1:48"});
  // A wake-up that finds nothing, what waited having been taken away meanwhile.
  EXPECT_TRUE(notices.Add(Progress(4, 1)));
  EXPECT_FALSE(notices.Add(Progress(5, 1)));
  EXPECT_EQ(notices.TakeAll().size(), 2u);
  EXPECT_EQ(notices.Next(), nullptr);
  EXPECT_TRUE(notices.Add(Progress(4, 2)));
}

}  // namespace
