#include "platform/Timer.h"

#include <windows.h>

#include <set>

#include "platform/CaughtExceptions.h"
#include "platform/Window.h"

namespace platform {

namespace {

// The timers that live now: a tick of a timer that went away in the meantime is dropped.
std::set<IntervalTimer*>& LiveTimers() {
  static std::set<IntervalTimer*> timers;
  return timers;
}

// Ticks go to one hidden message window; the timer's address is its id.
HWND TimerWindow(WNDPROC procedure) {
  static HWND window = nullptr;
  if (!window) {
    constexpr char kClass[] = "PlatformTimers";
    RegisterWindowClassOnce(kClass, procedure);
    window = CreateWindowExA(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (!window) ReportFailure("making the timers' window");
  }
  return window;
}

}  // namespace

class TimerTicks {
 public:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return DefWindowProcA(hwnd, message, wParam, lParam);
    auto* timer = reinterpret_cast<IntervalTimer*>(wParam);
    if (!LiveTimers().count(timer) || !timer->running_) return 0;
    try {
      if (auto handler = timer->Timer) handler();
    } catch (...) {
      // No exception may cross into the system's code.
      ReportCaughtException("a timer");
    }
    return 0;
  }
};

IntervalTimer::~IntervalTimer() { LiveTimers().erase(this); }

void IntervalTimer::SetInterval(int milliseconds) {
  interval_ = milliseconds > 0 ? milliseconds : 0;
  Restart();
}

void IntervalTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void IntervalTimer::Restart() {
  running_ = enabled_ && interval_ > 0;
  if (running_) {
    LiveTimers().insert(this);
    // Setting the timer again starts its countdown anew.
    ticks_ = OwnedTimer::ForWindow(TimerWindow(&TimerTicks::Procedure),
                                   reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(interval_));
    // A timer that the system refused never ticks.
    if (!ticks_) ReportFailure("starting a timer");
  } else {
    ticks_.Kill();
  }
}

}  // namespace platform
