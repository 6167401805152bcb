#pragma once
// Focus suppression by subclassing: one shared filter procedure stands in front of the window
// procedures of a list of windows, swallows one chosen message and hands every other message to
// the window's own procedure. The guard clsUnhook gives the windows their own procedures back
// when it goes. There is one table per program: subclass once, and only again after the guard
// has undone it (a window still subclassed would save the filter itself as its procedure).
#include <windows.h>

#include <span>

namespace sarvinel {

// One subclassed window and the procedure it had; a null procedure when replacing it failed
// (its messages never come through the filter then, and restoring skips it).
struct SubclassEntry {
  WNDPROC savedProcedure = nullptr;
  HWND window = nullptr;
};

// Remembers `msg`, drops an earlier table and puts FilterWindowProc in front of each window of
// `handles`, in their order.
void SubclassControls(UINT msg, std::span<const HWND> handles);

// The remembered message is answered with 0 and reaches no other procedure; any other message
// goes to the procedure saved in the first entry of its window, whose result it returns (0 for
// a window that has none).
LRESULT CALLBACK FilterWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Gives each window back its saved procedure, the last entry first, and empties the table.
// A window that is gone, or that no longer has the filter in front (its handle may name another
// window by now), is left alone.
void UnsubclassControls();

// Undoes the subclassing when it goes; making one does nothing.
class clsUnhook {
 public:
  clsUnhook() = default;
  ~clsUnhook();
  clsUnhook(const clsUnhook&) = delete;
  clsUnhook& operator=(const clsUnhook&) = delete;
};

}  // namespace sarvinel
