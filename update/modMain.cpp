#include "update/modMain.h"

#include <windows.h>

#include <stdexcept>

#include "platform/Handles.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/Programs.h"
#include "update/frmMain1.h"

namespace updater {
namespace {
// Ending a process frees its files only once it is gone; it goes at once unless the system
// is in trouble.
constexpr DWORD kEndWaitMs = 5000;
}  // namespace

int Main() {
  // Ending the program ends the process at once: downloads under way are abandoned, and no
  // further handler runs.
  frmMain1 wizard([] { ExitProcess(0); });
  if (!wizard.Create()) return 1;
  wizard.Show();
  MSG msg;
  while (IsWindow(wizard.hwnd()) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(wizard.hwnd(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  ExitProcess(0);
}

void WaitSeconds(int16_t Seconds) {
  constexpr DWORD kRoundMs = 100;
  int16_t rounds = 0;
  if (__builtin_mul_overflow(Seconds, int16_t{10}, &rounds))
    throw std::overflow_error("more rounds than 16 bits count");
  for (int16_t round = 0; round < rounds; ++round) {
    Sleep(kRoundMs);
    platform::PumpPendingMessages();
  }
}

bool KillProcessById(int32_t processId) {
  // Whatever a list names, the update program never ends itself: the item and the rest of the
  // list would be left half done, without a word.
  if (static_cast<DWORD>(processId) == GetCurrentProcessId()) return false;
  constexpr DWORD kRights = PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE;
  platform::OwnedHandle process(OpenProcess(kRights, FALSE, static_cast<DWORD>(processId)));
  // Another user's process may be looked at but not ended.
  if (!process)
    process = platform::OwnedHandle(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId)));
  if (!process || !platform::ProcessImageLiesInside(process.get(), platform::ProgramFolder()))
    return false;
  if (TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), kEndWaitMs);
  return true;
}

}  // namespace updater
