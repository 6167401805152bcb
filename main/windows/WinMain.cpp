#include <windows.h>

#include "main/windows/frmMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  sarvinel::frmMain mainWindow;
  mainWindow.commandLine = sarvinel::ProgramArguments();
  mainWindow.Show();
  // The program lives as long as its main window.
  MSG message;
  while (mainWindow.Loaded() && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
