#include "update/modExtendMenu.h"

#include <shellapi.h>

#include "platform/CaughtExceptions.h"
#include "update/Settings.h"

namespace updater {
namespace {

// The one hooked window and the procedure it had; pointer-sized, as window procedures are.
HWND hookedWindow = nullptr;
WNDPROC OldWindowProc = nullptr;

HomePageOpener& Opener() {
  static HomePageOpener opener;
  return opener;
}

void OpenHomePage(HWND owner) {
  const std::string url = LoadSettings().HomePageUrl;
  if (const auto open = Opener()) {
    open(owner, url);
    return;
  }
  // Whether the shell could open the page is not reported.
  ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

bool AddSystemMenuItem(const std::string& caption, HWND window, int16_t position, int16_t flag) {
  if (!IsWindow(window)) return false;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return true;
  // A position counts from 0, and -1 appends; a command identifier is a 16-bit word, so that
  // the system's own commands (SC_CLOSE and the others from 0xF000) can be named.
  UINT flags = MF_BYCOMMAND;
  UINT where = static_cast<uint16_t>(position);
  if (flag == kInsertByPosition) {
    flags = MF_BYPOSITION;
    where = static_cast<UINT>(static_cast<int32_t>(position));
  } else if (flag == kInsertSeparator) {
    flags = MF_SEPARATOR;
  }
  // Whether the menu took the item is not examined.
  InsertMenuA(menu, where, flags, MenuItemId, caption.c_str());
  return true;
}

void HookWindow(HWND window) {
  if (hookedWindow || !IsWindow(window)) return;
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuWindowProc)));
  if (!previous) return;
  hookedWindow = window;
  OldWindowProc = previous;
}

void UnhookWindow(HWND window) {
  if (!OldWindowProc || window != hookedWindow) return;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldWindowProc));
  hookedWindow = nullptr;
  OldWindowProc = nullptr;
}

LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC previous = hwnd == hookedWindow ? OldWindowProc : nullptr;
  const LRESULT result = previous ? CallWindowProcA(previous, hwnd, message, wParam, lParam)
                                  : DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY && hwnd == hookedWindow) {
    // The window is gone, and its procedure with it: another window may be hooked now.
    hookedWindow = nullptr;
    OldWindowProc = nullptr;
  } else if (message == WM_SYSCOMMAND && wParam == MenuItemId) {
    try {
      OpenHomePage(hwnd);
    } catch (...) {
      // The previous procedure's answer stands whatever became of the page.
      platform::ReportCaughtException("opening the home page");
    }
  }
  return result;
}

void SetHomePageOpenerForTesting(HomePageOpener opener) { Opener() = std::move(opener); }

}  // namespace updater
