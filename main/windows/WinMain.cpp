#include <windows.h>

#include "main/progressbar/ProgressBar.h"
#include "main/windows/CommandLine.h"
#include "main/windows/frmAbout.h"
#include "main/windows/frmStart.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  sarvinel::ProgressBar::SetAboutWindow(sarvinel::ShowAboutWindow);
  // The start window comes first, hands over to the main window, whose closing window ends the
  // program; a refused second instance ends it from the start window.
  sarvinel::frmStart startWindow;
  startWindow.commandLine = sarvinel::ProgramArguments();
  startWindow.SetEndProgram([] { PostQuitMessage(0); });
  startWindow.Show();
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
