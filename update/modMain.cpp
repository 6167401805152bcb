#include "update/modMain.h"

#include <windows.h>

#include "update/frmMain1.h"

namespace updater {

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

}  // namespace updater
