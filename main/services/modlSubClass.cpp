/*
 * Keeps one file-wide table of subclassed windows and the message to swallow. SubclassControls
 * fills the table and installs FilterWindowProc, which looks up each call's window there to
 * forward its messages. UnsubclassControls walks the same table to restore the saved procedures,
 * then resets it.
 */
#include "main/services/modlSubClass.h"

#include <vector>

namespace sarvinel {
namespace {

UINT filteredMessage = 0;
// Starts as, and is reset to, one empty entry whose null procedure makes restoring skip it.
std::vector<SubclassEntry> table(1);

WNDPROC ProcedureOf(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

}  // namespace

void SubclassControls(UINT msg, std::span<const HWND> handles) {
  filteredMessage = msg;
  table.assign(handles.size(), SubclassEntry{});
  for (size_t i = 0; i < handles.size(); ++i) {
    table[i].window = handles[i];
    table[i].savedProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(handles[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilterWindowProc)));
  }
}

LRESULT CALLBACK FilterWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == filteredMessage) return 0;
  for (const SubclassEntry& entry : table) {
    if (entry.window != hWnd) continue;
    // The procedure is read before the call: what it runs may change the table.
    const WNDPROC saved = entry.savedProcedure;
    return saved ? CallWindowProcA(saved, hWnd, msg, wParam, lParam) : 0;
  }
  return 0;
}

void UnsubclassControls() {
  // Last first, so a window listed twice ends with its first entry's procedure, not the filter its
  // later entry saved.
  for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
    if (!entry->savedProcedure || !IsWindow(entry->window)) continue;
    if (ProcedureOf(entry->window) != &FilterWindowProc) continue;
    SetWindowLongPtrA(entry->window, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(entry->savedProcedure));
  }
  table.assign(1, SubclassEntry{});
}

clsUnhook::~clsUnhook() { UnsubclassControls(); }

}  // namespace sarvinel
