#pragma once
// Clicks as a user makes them on the program's windows. A click goes to whatever
// window lies at the place, as the system routes a mouse click there: the deepest visible and
// enabled child at that point, the top one of siblings that overlap.
#include <windows.h>

#include "platform/Control.h"

namespace sarvinel::testing {

// The window of `top` that a click at `point` (in `top`'s client area) reaches.
inline HWND WindowAt(HWND top, POINT point) {
  HWND found = top;
  for (;;) {
    HWND child = ChildWindowFromPointEx(found, point,
                                        CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
    if (!child || child == found) return found;
    MapWindowPoints(found, child, &point, 1);
    found = child;
  }
}

// Where `control` lies, in `top`'s client area.
inline RECT PlaceOn(HWND top, const platform::Control& control) {
  RECT r{};
  GetWindowRect(control.hWnd(), &r);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The middle of `control`, in `top`'s client area.
inline POINT MiddleOf(HWND top, const platform::Control& control) {
  const RECT r = PlaceOn(top, control);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Presses and releases the left button at `point` (in `top`'s client area) on the window `top`;
// returns the window that took the click.
inline HWND ClickAtPoint(HWND top, POINT point) {
  HWND target = WindowAt(top, point);
  POINT local = point;
  MapWindowPoints(top, target, &local, 1);
  SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
  return target;
}

// The same at the middle of `place`'s area.
inline HWND ClickAt(HWND top, const platform::Control& place) {
  return ClickAtPoint(top, MiddleOf(top, place));
}

}  // namespace sarvinel::testing
