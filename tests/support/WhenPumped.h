#pragma once
// Runs an action the next time this thread pumps messages, as a data arrival, a timer tick or a
// click runs while a handler pumps (before it opens a file, or while it waits for a
// connection). Nothing runs if the object goes before a pump.
#include <windows.h>

#include <functional>

namespace testsupport {

class WhenPumped {
 public:
  explicit WhenPumped(std::function<void()> action) : action_(std::move(action)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            windowClass.hInstance, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    PostMessageA(hwnd_, kRun, 0, 0);
  }
  ~WhenPumped() { DestroyWindow(hwnd_); }
  WhenPumped(const WhenPumped&) = delete;
  WhenPumped& operator=(const WhenPumped&) = delete;

 private:
  static constexpr char kClassName[] = "TestSupportWhenPumped";
  static constexpr UINT kRun = WM_APP + 1;
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRun) {
      reinterpret_cast<WhenPumped*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))->action_();
      return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  std::function<void()> action_;
  HWND hwnd_;
};

}  // namespace testsupport
