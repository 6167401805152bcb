#pragma once
// The maker's item in a window's system menu, and the window procedure that opens the maker's
// home page when the item is chosen. One window at a time can be hooked.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace updater {

// The command identifier of the home page's item: choosing it sends WM_SYSCOMMAND with this
// wParam, so any WM_SYSCOMMAND whose wParam is 0 opens the page, whoever sends it.
inline constexpr WPARAM MenuItemId = 0;

// How AddSystemMenuItem reads its position; any other value inserts a text item before the
// item whose command identifier is the position (read as an unsigned 16-bit word).
inline constexpr int16_t kInsertSeparator = 0;   // a separator before that command's item
inline constexpr int16_t kInsertByPosition = 1;  // a text item before the zero-based position

// Inserts `caption` (or a separator) into the window's own copy of its system menu, with the
// command identifier MenuItemId. True when it completed, also for a window without a system
// menu, which is left alone; false for a handle that is no window.
bool AddSystemMenuItem(const std::string& caption, HWND window, int16_t position, int16_t flag);

// Makes MenuWindowProc the window's procedure and keeps the one it had. Nothing happens while
// a window is hooked already (this one or another), so the kept procedure is never lost.
void HookWindow(HWND window);
// Gives the hooked window its procedure back; any other window, or a window when none is
// hooked, is left alone. A hooked window that is destroyed is forgotten by itself.
void UnhookWindow(HWND window);

// The hooked window's procedure: hands every message unchanged to the procedure it replaced
// and returns that answer; after a WM_SYSCOMMAND with wParam MenuItemId has been handled
// there, it opens the home page of the settings with the window as owner.
LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// How the home page is opened; by default the shell opens it in the user's browser.
using HomePageOpener = std::function<void(HWND owner, const std::string& url)>;
// Replaces the shell call; an empty function brings the shell back.
void SetHomePageOpenerForTesting(HomePageOpener opener);

}  // namespace updater
