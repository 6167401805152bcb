#include "platform/UrlDownload.h"

#include <wininet.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

#include "platform/Files.h"
#include "platform/Handles.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowMessages.h"

namespace platform {
namespace {

constexpr char kWindowClass[] = "PlatformUrlDownloadService";
constexpr DWORD kChunkBytes = 16 * 1024;
constexpr DWORD kTimeoutMs = 30 * 1000;

using InternetHandle = UniqueHandle<ClosedBy<HINTERNET, &InternetCloseHandle>>;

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

}  // namespace

struct UrlDownloadService::Read {
  std::string name;
  std::atomic<bool> cancelled{false};
  std::thread worker;
};

// What the workers and the owning thread share: the queue of notifications in arrival order.
struct UrlDownloadService::Shared {
  struct Completed {
    uint64_t readId;
    UrlReadCompletion completion;
  };
  using Notification = std::variant<UrlReadProgress, Completed>;

  HWND window = nullptr;
  std::mutex mutex;
  std::deque<Notification> queue;

  void Push(Notification notification) {
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(notification));
    }
    PostMessageA(window, kDownloadNotificationsMessage, 0, 0);
  }

  // Runs on the worker: the whole fetch, ending with exactly one completion.
  void Fetch(uint64_t readId, const std::string& url, const Read& read) {
    UrlReadCompletion done;
    done.name = read.name;
    done.succeeded = FetchInto(url, read, done);
    if (!done.succeeded && !done.temporaryFile.empty()) {
      RemoveFile(done.temporaryFile);
      done.temporaryFile.clear();
    }
    Push(Completed{readId, std::move(done)});
  }

  bool FetchInto(const std::string& url, const Read& read, UrlReadCompletion& done) {
    if (!IsWebAddress(url)) return false;
    InternetHandle session(
        InternetOpenA(ProgramName().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return false;
    DWORD timeout = kTimeoutMs;
    InternetSetOptionA(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    // Always the server's current file: neither read from nor written to the cache.
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE |
                        INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                        INTERNET_FLAG_NO_COOKIES;
    InternetHandle request(InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, flags, 0));
    if (!request || read.cancelled) return false;
    // An error page is no download, whatever the transfer itself says.
    const DWORD status = StatusCode(request.get());
    if (status < 200 || status > 299) return false;
    const int64_t expected = AnnouncedLength(request.get());

    done.temporaryFile = CreateTemporaryFile("dl");
    if (done.temporaryFile.empty()) return false;
    const OwnedHandle file = OpenFileForWriting(done.temporaryFile);
    if (!file) return false;

    Push(UrlReadProgress{read.name, 0, expected});
    std::string buffer(kChunkBytes, '\0');
    for (;;) {
      if (read.cancelled) return false;
      DWORD got = 0;
      if (!InternetReadFile(request.get(), buffer.data(), kChunkBytes, &got)) return false;
      if (got == 0) break;
      DWORD written = 0;
      if (!WriteFile(file.get(), buffer.data(), got, &written, nullptr) || written != got)
        return false;
      done.bytesRead += got;
      Push(UrlReadProgress{read.name, done.bytesRead, expected});
    }
    // A connection that ended before the announced length delivered a broken file.
    return expected == 0 || done.bytesRead >= expected;
  }
};

UrlDownloadService::UrlDownloadService(ProgressHandler onProgress, CompletionHandler onCompletion)
    : onProgress_(std::move(onProgress)),
      onCompletion_(std::move(onCompletion)),
      shared_(std::make_shared<Shared>()) {
  CreateMessageWindow(kWindowClass);
  shared_->window = hwnd();
}

UrlDownloadService::~UrlDownloadService() {
  for (auto& [id, read] : reads_) read->cancelled = true;
  for (auto& [id, read] : reads_)
    if (read->worker.joinable()) read->worker.join();
  // Files of reads that finished but were never delivered belong to nobody now.
  std::lock_guard lock(shared_->mutex);
  for (auto& notification : shared_->queue)
    if (auto* completed = std::get_if<Shared::Completed>(&notification))
      if (!completed->completion.temporaryFile.empty())
        RemoveFile(completed->completion.temporaryFile);
}

void UrlDownloadService::StartRead(const std::string& url, const std::string& name) {
  const uint64_t id = nextReadId_++;
  auto read = std::make_unique<Read>();
  read->name = name;
  Read& started = *read;
  reads_.emplace(id, std::move(read));
  started.worker =
      std::thread([shared = shared_, id, url, &started] { shared->Fetch(id, url, started); });
}

void UrlDownloadService::CancelRead(const std::string& name) {
  for (auto& [id, read] : reads_)
    if (read->name == name) read->cancelled = true;
}

LRESULT UrlDownloadService::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDownloadNotificationsMessage) {
    DeliverPending();
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void UrlDownloadService::DeliverPending() {
  // One at a time, so that a handler that pumps messages sees the rest in order.
  for (;;) {
    Shared::Notification next;
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->queue.empty()) return;
      next = std::move(shared_->queue.front());
      shared_->queue.pop_front();
    }
    if (auto* progress = std::get_if<UrlReadProgress>(&next)) {
      if (onProgress_) onProgress_(*progress);
    } else {
      auto& completed = std::get<Shared::Completed>(next);
      Finish(completed.readId);
      if (onCompletion_) onCompletion_(completed.completion);
    }
  }
}

void UrlDownloadService::Finish(uint64_t readId) {
  const auto found = reads_.find(readId);
  if (found == reads_.end()) return;
  // The worker queued its completion as its very last act, so this wait is short.
  if (found->second->worker.joinable()) found->second->worker.join();
  reads_.erase(found);
}

}  // namespace platform
