#include "platform/UrlDownload.h"

#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/CaughtExceptions.h"
#include "platform/DownloadNotices.h"
#include "platform/Files.h"
#include "platform/Handles.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowMessages.h"

namespace platform {
namespace {

constexpr char kWindowClass[] = "PlatformUrlDownloadService";
constexpr DWORD kChunkBytes = 16 * 1024;
constexpr DWORD kTimeoutMs = 30 * 1000;
constexpr UINT_PTR kWatchTimerId = 1;
constexpr UINT kWatchEveryMs = 250;
constexpr UINT_PTR kPaceTimerId = 2;
// How long the service, when it goes, waits for the workers it has cancelled.
constexpr DWORD kWorkerGraceMs = 2000;

struct Timing {
  DWORD deadline = kDownloadIdleDeadlineMs;
  std::function<ULONGLONG()> clock;
};

Timing& DownloadTiming() {
  static Timing timing;
  return timing;
}

std::mutex pieceHookMutex;
std::function<void()>& PieceHook() {
  static std::function<void()> hook;
  return hook;
}

// What a test makes the workers do after each piece they have written.
std::function<void()> DownloadPieceHook() {
  std::lock_guard lock(pieceHookMutex);
  return PieceHook();
}

ULONGLONG Now() {
  const Timing& timing = DownloadTiming();
  return timing.clock ? timing.clock() : GetTickCount64();
}

bool IsWebAddress(const std::string& url) {
  if (url.empty()) return false;
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = 1;  // asks for the host without copying it
  if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return false;
  const bool web = parts.nScheme == INTERNET_SCHEME_HTTP || parts.nScheme == INTERNET_SCHEME_HTTPS;
  return web && parts.dwHostNameLength > 0;
}

DWORD StatusCode(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                      nullptr))
    return 0;
  return status;
}

int64_t AnnouncedLength(HINTERNET request) {
  char text[32] = {};
  DWORD size = sizeof text - 1;
  if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return 0;
  int64_t length = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
    if (length > (INT64_MAX - 9) / 10) return 0;
    length = length * 10 + (*p - '0');
  }
  return length;
}

// A completion that nobody takes any more: the file its read made belongs to nobody.
void RemoveFileOf(const UrlReadCompletion& completion) {
  if (!completion.temporaryFile.empty()) RemoveFile(completion.temporaryFile);
}

// Closes a request (when given) and its session on a thread of its own. Wine's network layer,
// closing a request whose answer is still coming, first reads the rest of it in order to keep
// the connection for another request: at full speed, the rest of the file. Nobody waits for
// that, and a program that ends meanwhile ends it.
void CloseWithoutWaiting(HINTERNET request, HINTERNET session) {
  try {
    std::thread([request, session] {
      if (request) InternetCloseHandle(request);
      InternetCloseHandle(session);
    }).detach();
  } catch (...) {
    // Left open rather than waited for.
    ReportCaughtException("closing a download's connection");
  }
}

}  // namespace

void SetDownloadDeadlineForTesting(DWORD milliseconds, std::function<ULONGLONG()> clock) {
  DownloadTiming() = Timing{milliseconds, std::move(clock)};
}

void SetDownloadPieceHookForTesting(std::function<void()> hook) {
  std::lock_guard lock(pieceHookMutex);
  PieceHook() = std::move(hook);
}

struct UrlDownloadService::Read {
  std::string name;
  // Made by the owning thread before the worker starts, so that the owner can always remove it;
  // empty when none could be made (the read then fails).
  std::string temporaryFile;
  std::atomic<bool> cancelled{false};
  OwnedHandle finished{CreateEventA(nullptr, TRUE, FALSE, nullptr)};  // the worker is done
  std::thread worker;
  // Only the owning thread uses these.
  ULONGLONG lastActivity = 0;
  int64_t bytesDelivered = 0;

  // The worker's session with the network, which the owning thread closes (with the request
  // in it) to end a read that waits too long: whichever side takes it closes it.
  bool AdoptSession(HINTERNET session) {
    std::lock_guard lock(sessionMutex_);
    if (cancelled) {
      InternetCloseHandle(session);
      return false;
    }
    session_ = session;
    return true;
  }
  HINTERNET TakeSession() {
    std::lock_guard lock(sessionMutex_);
    return std::exchange(session_, nullptr);
  }
  void Disconnect() {
    if (HINTERNET session = TakeSession()) CloseWithoutWaiting(nullptr, session);
  }

 private:
  std::mutex sessionMutex_;
  HINTERNET session_ = nullptr;
};

// What the workers and the owning thread share: the notices in arrival order.
struct UrlDownloadService::Shared {
  HWND window = nullptr;
  std::mutex mutex;
  DownloadNotices notices;
  bool closed = false;  // the service has gone: nobody takes notices any more

  void Push(DownloadNotices::Notice notice) {
    std::lock_guard lock(mutex);
    if (closed) {
      if (auto* completed = std::get_if<DownloadNotices::Completed>(&notice))
        RemoveFileOf(completed->completion);
      return;
    }
    if (notices.Add(std::move(notice))) WakeOwner();
  }

  // Call with the lock held.
  void WakeOwner() {
    if (PostMessageA(window, kDownloadNotificationsMessage, 0, 0)) return;
    notices.WakeFailed();
    ReportFailure("posting a download's notification");
  }

  // Runs on the worker: the whole fetch, ending with exactly one completion.
  void Fetch(uint64_t readId, const std::string& url, Read& read) {
    UrlReadCompletion done;
    try {
      done.name = read.name;
      done.temporaryFile = read.temporaryFile;
      done.succeeded = FetchInto(readId, url, read, done);
    } catch (...) {
      // Out of memory and the like: the read fails, the program goes on.
      ReportCaughtException("a download");
      done.succeeded = false;
    }
    if (!done.succeeded) {
      if (!read.temporaryFile.empty()) RemoveFile(read.temporaryFile);
      done.temporaryFile.clear();
    }
    try {
      Push(DownloadNotices::Completed{readId, std::move(done)});
    } catch (...) {
      // Without its completion the read is given up at the deadline, as failed.
      ReportCaughtException("a download's completion");
    }
    SetEvent(read.finished.get());
  }

  bool FetchInto(uint64_t readId, const std::string& url, Read& read, UrlReadCompletion& done) {
    if (!IsWebAddress(url)) return false;
    HINTERNET session =
        InternetOpenA(ProgramName().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!session || !read.AdoptSession(session)) return false;
    // The request lives inside the session: closing the session closes it too, so only the
    // side that still holds the session closes the request.
    HINTERNET request = nullptr;
    struct Closer {
      Read& read;
      HINTERNET& request;
      ~Closer() {
        if (HINTERNET held = read.TakeSession()) CloseWithoutWaiting(request, held);
      }
    } closer{read, request};

    DWORD timeout = kTimeoutMs;
    InternetSetOptionA(session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    // Always the server's current file: neither read from nor written to the cache.
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE |
                        INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                        INTERNET_FLAG_NO_COOKIES;
    request = InternetOpenUrlA(session, url.c_str(), nullptr, 0, flags, 0);
    if (!request || read.cancelled) return false;
    // An error page is no download, whatever the transfer itself says.
    const DWORD status = StatusCode(request);
    if (status < 200 || status > 299) return false;
    const int64_t expected = AnnouncedLength(request);

    // Gone when the owner has given the read up meanwhile: it is never made again.
    const OwnedHandle file = OpenTemporaryFileForWriting(done.temporaryFile);
    if (!file) return false;

    Push(DownloadNotices::Progressed{readId, UrlReadProgress{read.name, 0, expected}});
    std::string buffer(kChunkBytes, '\0');
    for (;;) {
      if (read.cancelled) return false;
      // What has arrived, and only that: a read of a whole chunk would wait for all of it, and
      // a slow server's bytes would count for nothing until then.
      DWORD available = 0;
      if (!InternetQueryDataAvailable(request, &available, 0, 0)) return false;
      if (available == 0) break;
      DWORD got = 0;
      if (!InternetReadFile(request, buffer.data(), std::min(available, kChunkBytes), &got))
        return false;
      if (got == 0) break;
      DWORD written = 0;
      if (!WriteFile(file.get(), buffer.data(), got, &written, nullptr) || written != got)
        return false;
      done.bytesRead += got;
      if (const auto hook = DownloadPieceHook()) hook();
      Push(DownloadNotices::Progressed{readId,
                                       UrlReadProgress{read.name, done.bytesRead, expected}});
    }
    // A connection that ended before the announced length delivered a broken file.
    return !read.cancelled && (expected == 0 || done.bytesRead >= expected);
  }
};

UrlDownloadService::UrlDownloadService(ProgressHandler onProgress, CompletionHandler onCompletion)
    : onProgress_(std::move(onProgress)),
      onCompletion_(std::move(onCompletion)),
      shared_(std::make_shared<Shared>()) {
  if (!CreateMessageWindow(kWindowClass)) ReportFailure("making the downloads' message window");
  shared_->window = hwnd();
}

UrlDownloadService::~UrlDownloadService() {
  watch_.Kill();
  for (auto& [id, read] : reads_) Abandon(*read);
  const ULONGLONG giveUp = GetTickCount64() + kWorkerGraceMs;
  for (auto& [id, read] : reads_) {
    if (!read->worker.joinable()) continue;
    const ULONGLONG now = GetTickCount64();
    const DWORD wait = now < giveUp ? static_cast<DWORD>(giveUp - now) : 0;
    // A worker that the network layer still holds ends on its own later; it keeps what it
    // shares alive.
    if (WaitForSingleObject(read->finished.get(), wait) == WAIT_OBJECT_0)
      read->worker.join();
    else
      read->worker.detach();
  }
  AbandonReads();
  std::lock_guard lock(shared_->mutex);
  shared_->closed = true;
}

void UrlDownloadService::Abandon(Read& read) {
  read.cancelled = true;
  read.Disconnect();
  // A worker may still write into it; the system removes it once the worker lets go.
  if (!read.temporaryFile.empty()) RemoveFile(read.temporaryFile);
}

void UrlDownloadService::AbandonReads() {
  for (auto& [id, read] : reads_) {
    Abandon(*read);
    // It finishes on its own; whatever it reports then is dropped.
    if (read->worker.joinable()) read->worker.detach();
  }
  reads_.clear();
  UpdateWatch();
  // Reads that finished but were never delivered: their files belong to nobody now.
  std::lock_guard lock(shared_->mutex);
  for (auto& notice : shared_->notices.TakeAll())
    if (auto* completed = std::get_if<DownloadNotices::Completed>(&notice))
      RemoveFileOf(completed->completion);
}

void UrlDownloadService::StartRead(const std::string& url, const std::string& name) {
  const uint64_t id = nextReadId_++;
  auto read = std::make_shared<Read>();
  read->name = name;
  read->temporaryFile = CreateTemporaryFile("dl");
  read->lastActivity = Now();
  reads_.emplace(id, read);
  read->worker = std::thread([shared = shared_, id, url, read] { shared->Fetch(id, url, *read); });
  UpdateWatch();
}

void UrlDownloadService::CancelRead(const std::string& name) {
  for (auto& [id, read] : reads_)
    if (read->name == name) read->cancelled = true;
}

LRESULT UrlDownloadService::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDownloadNotificationsMessage) {
    DeliverNext();
    return 0;
  }
  if (message == WM_TIMER && wParam == kPaceTimerId) {
    pace_.Kill();
    DeliverNext();
    return 0;
  }
  if (message == WM_TIMER && wParam == kWatchTimerId) {
    EndIdleReads();
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void UrlDownloadService::DeliverNext() {
  DownloadNotices::Notice next;
  {
    std::lock_guard lock(shared_->mutex);
    const DownloadNotices::Notice* waiting = shared_->notices.Next();
    if (!waiting) return;
    if (std::holds_alternative<DownloadNotices::Progressed>(*waiting)) {
      // A progress notice soon after the last one waits for its time, while its figures keep
      // coming in: the owner's window paints and answers in between.
      const ULONGLONG since = GetTickCount64() - lastProgress_;
      if (since < kDownloadProgressEveryMs) {
        pace_ = OwnedTimer::ForWindow(hwnd(), kPaceTimerId,
                                      static_cast<UINT>(kDownloadProgressEveryMs - since));
        if (pace_) return;
        ReportFailure("the timer of the downloads' progress");
      }
    }
    bool moreWaiting = false;
    next = shared_->notices.TakeNext(moreWaiting);
    // The rest comes by a message of its own: the owner's thread gets back to its message loop
    // between two notices, and a handler that pumps messages still sees the rest in order.
    if (moreWaiting) shared_->WakeOwner();
  }
  if (auto* progressed = std::get_if<DownloadNotices::Progressed>(&next)) {
    const auto read = reads_.find(progressed->readId);
    if (read == reads_.end()) return;  // given up already
    lastProgress_ = GetTickCount64();
    read->second->lastActivity = Now();
    read->second->bytesDelivered = progressed->progress.bytesRead;
    if (onProgress_) onProgress_(progressed->progress);
    return;
  }
  auto& completed = std::get<DownloadNotices::Completed>(next);
  if (!reads_.count(completed.readId)) {
    // Given up already: its failure was reported then.
    RemoveFileOf(completed.completion);
    return;
  }
  Finish(completed.readId);
  if (onCompletion_) onCompletion_(completed.completion);
}

void UrlDownloadService::Finish(uint64_t readId) {
  const auto found = reads_.find(readId);
  if (found == reads_.end()) return;
  // The worker queued its completion as its very last act, so this wait is short.
  if (found->second->worker.joinable()) found->second->worker.join();
  reads_.erase(found);
  UpdateWatch();
}

void UrlDownloadService::EndIdleReads() {
  const ULONGLONG now = Now();
  const DWORD deadline = DownloadTiming().deadline;
  std::vector<UrlReadCompletion> given;
  for (auto it = reads_.begin(); it != reads_.end();) {
    Read& read = *it->second;
    // A worker that is done has queued its completion, which comes next.
    if (now < read.lastActivity || now - read.lastActivity < deadline ||
        WaitForSingleObject(read.finished.get(), 0) == WAIT_OBJECT_0) {
      ++it;
      continue;
    }
    // The worker may stay inside the network layer for a long while yet; it finishes on its
    // own, and whatever it reports then is dropped.
    Abandon(read);
    if (read.worker.joinable()) read.worker.detach();
    UrlReadCompletion failed;
    failed.name = read.name;
    failed.bytesRead = read.bytesDelivered;
    given.push_back(std::move(failed));
    it = reads_.erase(it);
  }
  UpdateWatch();
  for (const auto& completion : given)
    if (onCompletion_) onCompletion_(completion);
}

void UrlDownloadService::UpdateWatch() {
  if (reads_.empty())
    watch_.Kill();
  else if (!watch_)
    watch_ = OwnedTimer::ForWindow(hwnd(), kWatchTimerId, kWatchEveryMs);
}

}  // namespace platform
