// Lives, hidden, for the whole test run so that Wine's desktop process is not torn down and
// started again between the many short GUI programs of the run.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // "--desktop" only makes sure the desktop process runs, then ends. Run first with quiet output,
  // it keeps the desktop process from inheriting the output pipes of a test that would
  // otherwise be the first to need it (the reader of those pipes would then wait forever).
  if (lstrcmpA(commandLine, "--desktop") == 0) {
    GetDesktopWindow();
    return 0;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = "SarvinelKeepAlive";
  RegisterClassA(&wc);
  CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
