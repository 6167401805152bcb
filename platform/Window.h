#pragma once
// The one window base class: `this` rides in the window's user data from WM_NCCREATE until
// WM_NCDESTROY, so a late message never reaches a dead object. The object owns its window: the
// window goes at the latest with the object, which answers its messages until then.
#include <windows.h>

#include <string>

#include "platform/Handles.h"

namespace platform {

// The text of a window (its caption, or a control's text); empty for no window.
std::string WindowText(HWND window);

// Registers a window class of this program once per process (later calls change nothing).
void RegisterWindowClassOnce(const char* className, WNDPROC procedure, UINT style = 0,
                             HBRUSH background = nullptr, HICON icon = nullptr);

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return window_.get(); }

  // Destroys the window now (no-op when it is gone already).
  void Destroy();

 protected:
  // Registers `className` once per process with this class's procedure.
  static void RegisterWindowClass(const char* className, UINT style = CS_DBLCLKS,
                                  HBRUSH background = nullptr, HICON icon = nullptr);

  // Creates the window; returns false when the platform refuses.
  [[nodiscard]] bool Create(const char* className, const char* caption, DWORD style, DWORD exStyle,
                            int x, int y, int width, int height, HWND parent, HMENU menu = nullptr);

  // Every message of the window; the default hands it to DefWindowProc.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Registers `className` and creates an invisible message-only window of it: the receiver of
  // notifications that a worker or the system posts back to the GUI thread.
  [[nodiscard]] bool CreateMessageWindow(const char* className);

  // Called after WM_NCDESTROY, when hwnd() is already null.
  virtual void OnDestroyed() {}

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  OwnedWindow window_;
};

}  // namespace platform
