#include "update/XP_ProgressBar.h"

#include <algorithm>

namespace updater {
namespace {
constexpr char kWindowClass[] = "UpdaterProgressBar";
}

bool XP_ProgressBar::Create(HWND parent, const platform::Place& place) {
  const RECT r = platform::ToPixels(place);
  RegisterWindowClass(kWindowClass, CS_HREDRAW | CS_VREDRAW);
  return platform::Window::Create(kWindowClass, "", WS_CHILD | WS_VISIBLE, 0, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, parent);
}

void XP_ProgressBar::SetColor(COLORREF color) {
  color_ = color;
  Redraw();
}

void XP_ProgressBar::SetMin(int32_t value) {
  min_ = value;
  Redraw();
}

void XP_ProgressBar::SetMax(int32_t value) {
  max_ = value;
  Redraw();
}

void XP_ProgressBar::SetValue(int32_t value) {
  value_ = value;
  Redraw();
}

void XP_ProgressBar::Redraw() {
  if (!hwnd()) return;
  InvalidateRect(hwnd(), nullptr, FALSE);
  UpdateWindow(hwnd());
}

void XP_ProgressBar::Paint(HDC dc) {
  RECT r{};
  GetClientRect(hwnd(), &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (max_ > min_ && value_ > min_) {
    const int64_t span = static_cast<int64_t>(max_) - min_;
    const int64_t filled = std::min<int64_t>(static_cast<int64_t>(value_) - min_, span);
    RECT bar = r;
    bar.right = r.left + static_cast<LONG>((r.right - r.left) * filled / span);
    FillRect(dc, &bar, brush_.Get(color_));
  }
}

LRESULT XP_ProgressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // The paint DC lives to the end of the statement: EndPaint follows the painting.
      Paint(platform::PaintDC(hwnd()).get());
      return 0;
  }
  return platform::Window::HandleMessage(message, wParam, lParam);
}

}  // namespace updater
