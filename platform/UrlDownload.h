#pragma once
// The asynchronous download service: fetches a URL into a temporary file on a worker thread and
// reports progress and the end of each read on the thread that owns the service, while that
// thread pumps messages. Reads always go to the server; no cache answers them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Handles.h"
#include "platform/Window.h"

namespace platform {

struct UrlReadProgress {
  std::string name;
  int64_t bytesRead = 0;
  int64_t bytesExpected = 0;  // 0 when the server announced no length
};

struct UrlReadCompletion {
  std::string name;
  int64_t bytesRead = 0;
  bool succeeded = false;
  // The file that holds the data when the read succeeded; empty otherwise. The receiver owns
  // it from then on (moves or deletes it).
  std::string temporaryFile;
};

// A read that has received nothing for this long (its answer, or the next byte of it) ends as
// failed, whatever the network layer would still wait for.
inline constexpr DWORD kDownloadIdleDeadlineMs = 30 * 1000;

// The owner hears of a read's progress at most this often, with the newest figures: often enough
// for figures that move, seldom enough for its window to paint and answer between two notices
// however fast the data come.
inline constexpr DWORD kDownloadProgressEveryMs = 50;

// Tests replace the deadline and the clock it is measured by (milliseconds; an empty clock is
// the system's tick count). Only the thread that owns the services reads either.
void SetDownloadDeadlineForTesting(DWORD milliseconds, std::function<ULONGLONG()> clock = {});
// Tests stop or fail the workers: `hook` runs on each worker after each piece of data it has
// written, and may wait or throw. Empty: none.
void SetDownloadPieceHookForTesting(std::function<void()> hook);

class UrlDownloadService : private Window {
 public:
  using ProgressHandler = std::function<void(const UrlReadProgress&)>;
  using CompletionHandler = std::function<void(const UrlReadCompletion&)>;

  UrlDownloadService(ProgressHandler onProgress, CompletionHandler onCompletion);
  // Cancels every read still under way, removes its file and waits a little for its worker; a
  // worker that the network layer keeps longer finishes on its own.
  ~UrlDownloadService() override;

  // Starts reading `url` under `name`. Every call ends in exactly one completion notification,
  // also when the address is empty or malformed (http and https only), the server answers
  // with anything but success, or the deadline passes without a byte: such a read fails.
  // Several reads may share a name.
  void StartRead(const std::string& url, const std::string& name);

  // Ends the reads named `name`; each still reports its completion, as failed.
  void CancelRead(const std::string& name);

  // Ends every read at once, reporting none of them, and removes every file the reads made:
  // for a program that is about to end. The service can start new reads afterwards.
  void AbandonReads();

  // Gives up the reads that have waited past the deadline: they complete as failed now. The
  // service's own watch does it every quarter of a second; tests call it directly.
  void EndIdleReads();

 private:
  struct Read;
  struct Shared;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Hands the next notice that waits to the owner, unless a progress notice must wait for its
  // time.
  void DeliverNext();
  // Cancels a read and removes its file, also while its worker still writes it.
  static void Abandon(Read& read);
  void Finish(uint64_t readId);
  void UpdateWatch();

  ProgressHandler onProgress_;
  CompletionHandler onCompletion_;
  std::shared_ptr<Shared> shared_;
  std::map<uint64_t, std::shared_ptr<Read>> reads_;
  uint64_t nextReadId_ = 1;
  OwnedTimer watch_;            // ticks while reads are under way
  OwnedTimer pace_;             // set while a progress notice waits for its time
  ULONGLONG lastProgress_ = 0;  // when the owner last heard of a read's progress
};

}  // namespace platform
