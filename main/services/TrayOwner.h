#pragma once
// What a tray icon needs of the window it belongs to. The shell reports what happens to the icon
// as the owner's own mouse-move message (WM_MOUSEMOVE, the event code in the low word of
// lParam), so the owner hands its mouse moves on; the tray menu is the owner's, found by name.
#include <windows.h>

#include <cstdint>
#include <string_view>

namespace sarvinel {

// Hears the owner's mouse-move notifications.
class TrayMouseMoveSink {
 public:
  // `Button` and `Shift` as the owner's mouse-move event gives them (1 left, 2 right, 4 middle;
  // `Button` may be changed by the listeners); `X` and `Y` in the owner's scale units.
  virtual void OwnerMouseMove(int16_t& Button, int16_t Shift, double X, double Y) = 0;

 protected:
  ~TrayMouseMoveSink() = default;
};

class TrayOwner {
 public:
  virtual HWND TrayOwnerWindow() const = 0;
  virtual HICON TrayOwnerIcon() const = 0;

  // Menus and menu items by name (`mnuTray`, `mnuDefault`); a missing name is not a fault.
  virtual bool HasMenu(std::string_view name) const = 0;
  virtual bool IsMenuVisible(std::string_view name) const = 0;

  // Shows the named menu as a pop-up at the mouse position, with `defaultItem` drawn in bold
  // (empty: no default item), and returns when the user has chosen an item or dismissed it.
  virtual void PopupMenu(std::string_view menu, std::string_view defaultItem) = 0;

  // The owner's horizontal scale units to pixels (the identity for an owner that measures in
  // pixels).
  virtual double ScaleXToPixels(double x) const = 0;

  // From Attach until Detach the owner passes every mouse-move notification of its window to
  // `sink`. Detach of a sink that is not attached does nothing.
  virtual void AttachMouseMoveSink(TrayMouseMoveSink* sink) = 0;
  virtual void DetachMouseMoveSink(TrayMouseMoveSink* sink) = 0;

 protected:
  ~TrayOwner() = default;
};

}  // namespace sarvinel
