#include <windows.h>

#include "main/windows/frmMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  sarvinel::frmMain mainWindow;
  mainWindow.commandLine = sarvinel::ProgramArguments();
  // The window's closing ends the program, also in a refused second instance.
  mainWindow.endProgram = [] { PostQuitMessage(0); };
  mainWindow.Show();
  if (!mainWindow.Loaded()) return 0;
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
