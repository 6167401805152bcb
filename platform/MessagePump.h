#pragma once
#include <windows.h>

namespace platform {

// Dispatches every window message already waiting for this thread, then returns. Returns false
// when the program is quitting (the quit message stays queued for the main loop).
bool PumpPendingMessages();

// Whether input, a repaint or a timer tick waits for this thread. The system hands these out
// only once no posted message waits, so a handler that keeps posting work to itself lets them
// go first now and then.
bool UserMessagesWaiting();

// Keeps the thread's windows alive until `handle` is signalled or `timeoutMs` passes (INFINITE
// waits for the handle only; a null handle waits for the time only). Sleeps between messages
// instead of spinning. Returns true when the handle was signalled. A quit ends the wait early.
bool WaitPumping(HANDLE handle, DWORD timeoutMs);

// Keeps the windows alive until `done()` is true or `timeoutMs` passes; `done` is asked after
// every batch of messages. Returns the last answer of `done`. A quit ends the wait early.
template <typename Predicate>
bool WaitPumpingUntil(Predicate done, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return done();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    if (!PumpPendingMessages()) return done();
  }
}

// The hourglass for the whole screen while it lives (the platform's busy pointer).
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

  static bool Active();
  // Shows the hourglass again while one is active, and tells whether it did: the answer of
  // every window of the program to WM_SETCURSOR, which would otherwise bring the arrow back at
  // the first mouse move.
  static bool Reapply();

 private:
  HCURSOR previous_;
};

}  // namespace platform
