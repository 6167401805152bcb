#pragma once
// The wizard's entry in its window menu and the hook that answers it.
#include <windows.h>

#include <string>

namespace updater {

// Inserts `caption` into the window menu of `window`; true when the item was added.
bool AddSystemMenuItem(const std::string& caption, HWND window, UINT position, UINT flags);
// Starts and ends answering the added item for `window`.
void HookWindow(HWND window);
void UnhookWindow(HWND window);

}  // namespace updater
