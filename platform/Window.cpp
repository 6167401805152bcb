/*
 * Carries each window's object through the system's window procedure. Create passes `this` as the
 * creation parameter, and Procedure stores it in the user data at WM_NCCREATE and routes every
 * later message to HandleMessage. At WM_NCDESTROY it clears the pointer before calling
 * OnDestroyed. Exceptions from HandleMessage are reported, and the message counts as handled.
 */
#include "platform/Window.h"

#include "platform/CaughtExceptions.h"

namespace platform {

// The window goes while the object is still whole: its last messages reach it.
Window::~Window() { Destroy(); }

void Window::Destroy() { window_.Close(); }

std::string WindowText(HWND window) {
  if (!window) return {};
  // The buffer has room for the terminating null; it is then cut to the count actually copied, so
  // text that shrank in between leaves no trailing zeros.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void RegisterWindowClassOnce(const char* className, WNDPROC procedure, UINT style,
                             HBRUSH background, HICON icon) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // A class already registered in this module stays as it is, with its first procedure and style.
  if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &wc)) return;
  wc = WNDCLASSEXA{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = className;
  RegisterClassExA(&wc);
}

void Window::RegisterWindowClass(const char* className, UINT style, HBRUSH background, HICON icon) {
  RegisterWindowClassOnce(className, &Window::Procedure, style, background, icon);
}

bool Window::Create(const char* className, const char* caption, DWORD style, DWORD exStyle, int x,
                    int y, int width, int height, HWND parent, HMENU menu) {
  return CreateWindowExA(exStyle, className, caption, style, x, y, width, height, parent, menu,
                         GetModuleHandleA(nullptr), this) != nullptr;
}

bool Window::CreateMessageWindow(const char* className) {
  RegisterWindowClass(className, 0);
  return Create(className, "", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd(), message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = OwnedWindow(hwnd);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  // Messages sent before WM_NCCREATE find no pointer and get only the default handling.
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);

  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    // No exception may cross into the system's code; the message counts as handled.
    ReportCaughtException("a window procedure");
    result = 0;
  }
  if (message == WM_NCDESTROY) {
    // With the pointer cleared first, any message after this one goes straight to DefWindowProc.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    // Gone now, also when it went with its parent: nothing is left to destroy.
    static_cast<void>(self->window_.release());
    self->OnDestroyed();
  }
  return result;
}

}  // namespace platform
