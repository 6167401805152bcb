#pragma once
// For tests of the focus and of activation: only the foreground window's thread has a focus,
// and a window shown a moment ago may not have become the foreground yet.
#include <windows.h>

namespace testsupport {

// Brings the top-level `window` to the foreground and waits, handling this thread's messages,
// until it is both the foreground and the active window. False when it is not within a
// generous deadline.
bool MakeForeground(HWND window);

}  // namespace testsupport
