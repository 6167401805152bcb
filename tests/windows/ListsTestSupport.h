#pragma once
// Helpers of the list tests: a program folder with list files, a window whose posted actions
// run while the editor is waited for, and the editors this test process started.
#include <windows.h>
// The tool-help declarations need the types of windows.h first.
#include <tlhelp32.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ProgramFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace sarvinel::testing {

// A program folder of a test's own, with list files written byte for byte; it points the
// program at itself while it lives. Its name holds a space, as "Program Files" does.
class ListsTestFolder {
 public:
  ListsTestFolder() : path_(temp_.File("program folder")) {
    CreateDirectoryA(path_.c_str(), nullptr);
    platform::SetProgramFolderForTesting(path_);
  }
  ~ListsTestFolder() { platform::SetProgramFolderForTesting(""); }
  ListsTestFolder(const ListsTestFolder&) = delete;
  ListsTestFolder& operator=(const ListsTestFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const char* name) const { return path_ + "\\" + name; }

  void Write(const char* name, const std::string& bytes) const {
    testsupport::WriteFileText(File(name), bytes);
  }
  void Remove(const char* name) const { DeleteFileA(File(name).c_str()); }

 private:
  testsupport::TempFolder temp_;
  std::string path_;
};

// A hidden window of the test; each posted action runs when the thread handles its messages,
// which shows that the thread's windows keep working during a wait. Actions run in the order
// they were posted, one per message.
class ActionWindow {
 public:
  ActionWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ListsTestActionWindow";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            wc.hInstance, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ActionWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  ActionWindow(const ActionWindow&) = delete;
  ActionWindow& operator=(const ActionWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Post(std::function<void()> action) {
    actions_.push_back(std::move(action));
    PostMessageA(hwnd_, kRunAction, 0, 0);
  }

 private:
  static constexpr UINT kRunAction = WM_APP + 1;

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunAction) {
      auto* self = reinterpret_cast<ActionWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      if (self && !self->actions_.empty()) {
        auto action = std::move(self->actions_.front());
        self->actions_.pop_front();
        action();
      }
      return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  HWND hwnd_;
  std::deque<std::function<void()>> actions_;
};

// The processes of `program` that this test process started, oldest first.
inline std::vector<DWORD> ChildProcesses(const char* program) {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ParentProcessID == GetCurrentProcessId() &&
        lstrcmpiA(entry.szExeFile, program) == 0) {
      ids.push_back(entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
  return ids;
}

// The caption of the first visible top-level window of the process once it holds `part`. The
// program may show its window before it has read its file, so the caption is looked at until
// it holds `part` or a generous deadline passes; then the caption seen last is returned.
inline std::string MainWindowCaption(DWORD processId, const std::string& part) {
  struct Search {
    DWORD id;
    std::string caption;
  } search{processId, {}};
  constexpr DWORD kDeadlineMs = 20000;
  constexpr DWORD kLookEveryMs = 20;
  const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
  for (;;) {
    search.caption.clear();
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
          auto* s = reinterpret_cast<Search*>(lParam);
          DWORD owner = 0;
          GetWindowThreadProcessId(hwnd, &owner);
          if (owner != s->id || !IsWindowVisible(hwnd)) return TRUE;
          char text[512] = {};
          GetWindowTextA(hwnd, text, sizeof text);
          s->caption = text;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.caption.find(part) != std::string::npos || GetTickCount64() >= deadline) {
      return search.caption;
    }
    // The other process sends this thread nothing: look again shortly.
    Sleep(kLookEveryMs);
  }
}

// Ends a process of the test's own and waits until it is gone.
inline void EndProcess(DWORD processId) {
  constexpr DWORD kEndMs = 5000;
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, kEndMs);
    CloseHandle(process);
  }
}

}  // namespace sarvinel::testing
