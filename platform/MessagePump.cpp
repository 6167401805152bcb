#include "platform/MessagePump.h"

namespace platform {
namespace {
int g_busyDepth = 0;
}

bool PumpPendingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit for the main loop, which owns the end of the program.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

bool UserMessagesWaiting() { return HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_TIMER)) != 0; }

bool WaitPumping(HANDLE handle, DWORD timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    DWORD remaining = INFINITE;
    if (timeoutMs != INFINITE) {
      const ULONGLONG elapsed = GetTickCount64() - start;
      if (elapsed >= timeoutMs) return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
      remaining = static_cast<DWORD>(timeoutMs - elapsed);
    }
    const DWORD count = handle ? 1 : 0;
    const DWORD r = MsgWaitForMultipleObjectsEx(count, handle ? &handle : nullptr, remaining,
                                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (handle && r == WAIT_OBJECT_0) return true;
    if (r == WAIT_FAILED) return false;
    // A pending quit would wake every further wait at once: give up and let the loop end.
    if (!PumpPendingMessages()) return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
  }
}

BusyPointer::BusyPointer() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) { ++g_busyDepth; }

BusyPointer::~BusyPointer() {
  --g_busyDepth;
  SetCursor(previous_);
}

bool BusyPointer::Active() { return g_busyDepth > 0; }

bool BusyPointer::Reapply() {
  if (!Active()) return false;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  return true;
}

}  // namespace platform
