// Lives, hidden, for the whole test run so that Wine's desktop process is not torn down and
// started again between the many short GUI programs of the run. When given a file name it
// creates that file once its window exists, so the caller knows the desktop is up.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = "SarvinelKeepAlive";
  RegisterClassA(&wc);
  CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, instance,
                nullptr);
  std::string readyFile = commandLine;
  if (readyFile.size() >= 2 && readyFile.front() == '"' && readyFile.back() == '"') {
    readyFile = readyFile.substr(1, readyFile.size() - 2);
  }
  if (!readyFile.empty()) {
    HANDLE file = CreateFileA(readyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
