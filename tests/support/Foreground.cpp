#include "tests/support/Foreground.h"

#include "platform/MessagePump.h"

namespace testsupport {

bool MakeForeground(HWND window) {
  constexpr DWORD kDeadlineMs = 20000;
  constexpr DWORD kLookEveryMs = 10;
  const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
  for (;;) {
    // Notices of the display that are still queued may move the foreground once more.
    platform::PumpPendingMessages();
    if (GetForegroundWindow() == window && GetActiveWindow() == window) return true;
    if (!IsWindow(window) || GetTickCount64() >= deadline) return false;
    SetForegroundWindow(window);
    MsgWaitForMultipleObjectsEx(0, nullptr, kLookEveryMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace testsupport
