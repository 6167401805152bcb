#include "update/SystemMenu.h"

namespace updater {

// The window menu keeps its own items for now: nothing is added, so nothing needs answering.
bool AddSystemMenuItem(const std::string&, HWND, UINT, UINT) { return false; }
void HookWindow(HWND) {}
void UnhookWindow(HWND) {}

}  // namespace updater
