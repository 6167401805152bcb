/*
 * Wraps a URL download service and forwards its progress and completion callbacks to the owner's
 * Progress and Completed events. Download records each id's destination before the read starts.
 * ReadComplete moves the finished temporary file there without overwriting, or deletes it, then
 * forgets the id and raises Completed. The control's window is a fixed-size child with a push-like
 * check box, painted magenta.
 */
#include "update/DL.h"

#include <algorithm>
#include <limits>

#include "platform/Files.h"
#include "platform/Units.h"

namespace updater {
namespace {

constexpr char kWindowClass[] = "UpdaterDL";
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Clamps counts to the int32 range the events carry: -5 becomes 0, and 3,000,000,000 becomes
// 2,147,483,647.
int32_t Saturated(int64_t bytes) {
  return static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

DL::DL()
    : service_([this](const platform::UrlReadProgress& p) { ReadProgress(p); },
               [this](const platform::UrlReadCompletion& c) { ReadComplete(c); }) {}

DL::~DL() { Destroy(); }

bool DL::Create(HWND parent, int leftTwips, int topTwips) {
  RegisterWindowClass(kWindowClass);
  const int size = platform::TwipsToPixels(kSizeTwips);
  if (!platform::Window::Create(kWindowClass, "", WS_CHILD | WS_DISABLED, 0,
                                platform::TwipsToPixels(leftTwips),
                                platform::TwipsToPixels(topTwips), size, size, parent))
    return false;
  butBDR_ = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                            0, 0, size, size, hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
  return true;
}

void DL::Download(const std::string& sWWWFile, const std::string& sDestination,
                  const std::string& sID) {
  // A second fetch under an id still in use keeps the first one's destination.
  destinations_.emplace(sID, sDestination);
  // The destination is stored before the read starts, so ReadComplete can look it up by id.
  service_.StartRead(sWWWFile, sID);
}

void DL::CancelDownload(const std::string& sID) { service_.CancelRead(sID); }

void DL::AbandonDownloads() {
  service_.AbandonReads();
  // Abandoned reads raise no completion, so their destinations are dropped here.
  destinations_.clear();
}

void DL::ReadProgress(const platform::UrlReadProgress& progress) {
  if (Progress)
    Progress(Saturated(progress.bytesRead), Saturated(progress.bytesExpected), progress.name);
}

void DL::ReadComplete(const platform::UrlReadCompletion& completion) {
  const auto destination = destinations_.find(completion.name);
  // Without MOVEFILE_REPLACE_EXISTING: a file already at the destination stays as it is. Data
  // that cannot go where they were asked for are of no use to anyone, and are not left behind.
  if (completion.succeeded &&
      (destination == destinations_.end() ||
       !platform::MoveFileTo(completion.temporaryFile, destination->second, false)))
    platform::RemoveFile(completion.temporaryFile);
  // Erasing the entry frees the id, so a later Download under that id gets its own destination.
  if (destination != destinations_.end()) destinations_.erase(destination);
  // Raised for failed and dropped fetches too, with the bytes actually read.
  if (Completed) Completed(Saturated(completion.bytesRead), completion.name);
}

void DL::Resize() {
  const int size = platform::TwipsToPixels(kSizeTwips);
  RECT r{};
  GetWindowRect(hwnd(), &r);
  // SetWindowPos sends another WM_SIZE, and this early return ends that loop once the size is
  // right.
  if (r.right - r.left == size && r.bottom - r.top == size) return;
  SetWindowPos(hwnd(), nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT DL::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Resize();
      return 0;
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, face_.Get(kMagenta));
      return 1;
    }
  }
  return platform::Window::HandleMessage(message, wParam, lParam);
}

}  // namespace updater
