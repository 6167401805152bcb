/*
 * Creates a self-drawn control either from its design entry or anew, keeps an off-screen surface
 * that grows with the window, and paints the window by copying that surface in one step. Create
 * checks the class name, makes the window, then has the derived control read its stored set;
 * CreateNew makes the window and then asks for the defaults instead. A size change makes sure the
 * surface covers the new size before the derived control's resize handler runs.
 */
#include "platform/SelfDrawnControl.h"

#include <utility>

#include "platform/Text.h"
#include "platform/Window.h"

namespace platform {

SelfDrawnControl::SelfDrawnControl(const char* className) : className_(className) {}

bool SelfDrawnControl::CreateWindowOn(Container& host, const platform::Place& place) {
  // A second creation returns false before host_ is touched, so the first host stays.
  if (Created()) return false;
  // The window class only names the kind of control; its wrapper handles every message.
  RegisterWindowClassOnce(className_, DefWindowProcA);
  host_ = &host;
  return CreateWindowOf(host, place, className_, 0);
}

bool SelfDrawnControl::Create(Container& host, const SelfDrawnDesign& design) {
  // Window classes are named without regard to letter case, so design data are read alike.
  if (!design.className || LowerCaseAnsi(design.className) != LowerCaseAnsi(className_)) {
    return false;
  }
  displayName_ = design.name ? design.name : "";
  if (!CreateWindowOn(host, design.place)) return false;
  UserControl_ReadProperties(design.stored);
  return true;
}

bool SelfDrawnControl::CreateNew(Container& host, const platform::Place& place,
                                 std::string displayName) {
  displayName_ = std::move(displayName);
  if (!CreateWindowOn(host, place)) return false;
  UserControl_InitProperties();
  return true;
}

PropertySet SelfDrawnControl::SaveProperties() const {
  PropertySet stored;
  UserControl_WriteProperties(stored);
  return stored;
}

const platform::Font& SelfDrawnControl::AmbientFont() const {
  // A function-local static, so the reference returned before Create stays valid for the program's
  // life.
  static const platform::Font kDefault;
  return host_ ? host_->AmbientFont() : kDefault;
}

int SelfDrawnControl::ScaleWidth() const {
  RECT client{};
  if (hWnd()) GetClientRect(hWnd(), &client);
  return client.right;
}

int SelfDrawnControl::ScaleHeight() const {
  RECT client{};
  if (hWnd()) GetClientRect(hWnd(), &client);
  return client.bottom;
}

HDC SelfDrawnControl::SurfaceDC() const { return surface_ ? surface_->dc() : nullptr; }
int SelfDrawnControl::SurfaceWidth() const { return surface_ ? surface_->width() : 0; }
int SelfDrawnControl::SurfaceHeight() const { return surface_ ? surface_->height() : 0; }

void SelfDrawnControl::EnsureSurface(int width, int height) {
  // With a surface, return when it already covers both sizes; without one, return when the size
  // has no area. For example, a 0×120 client at creation makes no surface, so SurfaceDC stays
  // null.
  if (surface_ ? surface_->width() >= width && surface_->height() >= height
               : width <= 0 || height <= 0) {
    return;
  }
  // The new surface starts filled with the back colour, so any part the old picture does not reach
  // shows that colour.
  auto grown = std::make_unique<Canvas>(width, height, ToColorRef(BackColor()));
  // A surface that cannot grow keeps what it has: the control still draws, only cut off.
  if (!grown->dc()) return;
  if (surface_) {
    // Copies the old picture to the top-left corner. For example, a 200×100 surface and a new
    // 250×80 size give a 250×80 surface, and the old picture's bottom 20 rows are cut off.
    BitBlt(grown->dc(), 0, 0, surface_->width(), surface_->height(), surface_->dc(), 0, 0, SRCCOPY);
  }
  surface_ = std::move(grown);
}

void SelfDrawnControl::NotifyPropertyChanged(std::string_view name) {
  // A copy: the host may replace its handler while it runs.
  if (const auto notify = PropertyChanged) notify(name);
}

void SelfDrawnControl::ClearSurface() {
  if (surface_) {
    surface_->Fill(RECT{0, 0, surface_->width(), surface_->height()}, ToColorRef(BackColor()));
  }
}

void SelfDrawnControl::Refresh() {
  if (hWnd()) RedrawWindow(hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void SelfDrawnControl::OnCreated() { EnsureSurface(ScaleWidth(), ScaleHeight()); }

void SelfDrawnControl::Paint(HDC dc) const {
  if (surface_) {
    // Copies only the client size, so after a shrink the larger surface's extra area is not shown.
    BitBlt(dc, 0, 0, ScaleWidth(), ScaleHeight(), surface_->dc(), 0, 0, SRCCOPY);
  }
}

LRESULT SelfDrawnControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the surface covers the whole window
    case WM_PAINT: {
      const PaintDC dc(hWnd());
      Paint(dc.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      // WM_PRINTCLIENT passes the target device context in wParam.
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SIZE:
      CallDefault(message, wParam, lParam);
      // The low and high words of lParam are the new client width and height. The surface grows
      // before UserControl_Resize, so the handler can draw into a surface that already covers the
      // new size.
      EnsureSurface(LOWORD(lParam), HIWORD(lParam));
      UserControl_Resize();
      return 0;
    default:
      return Control::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace platform
