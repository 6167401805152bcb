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

class UrlDownloadService : private Window {
 public:
  using ProgressHandler = std::function<void(const UrlReadProgress&)>;
  using CompletionHandler = std::function<void(const UrlReadCompletion&)>;

  UrlDownloadService(ProgressHandler onProgress, CompletionHandler onCompletion);
  // Cancels every read still under way and waits for its worker.
  ~UrlDownloadService() override;

  // Starts reading `url` under `name`. Every call ends in exactly one completion notification,
  // also when the address is empty or malformed (http and https only), or the server answers
  // with anything but success: such a read fails. Several reads may share a name.
  void StartRead(const std::string& url, const std::string& name);

  // Ends the reads named `name`; each still reports its completion, as failed.
  void CancelRead(const std::string& name);

 private:
  struct Read;
  struct Shared;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DeliverPending();
  void Finish(uint64_t readId);

  ProgressHandler onProgress_;
  CompletionHandler onCompletion_;
  std::shared_ptr<Shared> shared_;
  std::map<uint64_t, std::unique_ptr<Read>> reads_;
  uint64_t nextReadId_ = 1;
};

}  // namespace platform
