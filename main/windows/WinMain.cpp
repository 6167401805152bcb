#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr, "Sarvinel", "Sarvinel", MB_OK);
  return 0;
}
