#include "update/ucFirefoxWait.h"

#include <algorithm>
#include <cmath>

namespace updater {
namespace {
constexpr char kWindowClass[] = "UpdaterWait";
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kStepMs = 100;
constexpr int kDots = 8;
}  // namespace

bool ucFirefoxWait::Create(HWND parent, const platform::Place& place) {
  const RECT r = platform::ToPixels(place);
  RegisterWindowClass(kWindowClass, 0, GetSysColorBrush(COLOR_WINDOW));
  return platform::Window::Create(kWindowClass, "", WS_CHILD | WS_VISIBLE, 0, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, parent);
}

void ucFirefoxWait::PlayWait() {
  playing_ = true;
  stepTimer_ = platform::OwnedTimer::ForWindow(hwnd(), kStepTimer, kStepMs);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void ucFirefoxWait::StopWait() {
  playing_ = false;
  stepTimer_.Kill();
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void ucFirefoxWait::Paint(HDC dc) {
  if (!playing_) return;
  RECT r{};
  GetClientRect(hwnd(), &r);
  const double cx = r.right / 2.0, cy = r.bottom / 2.0;
  const double radius = std::min(cx, cy) - 2.5;
  const platform::Selection noPen(dc, GetStockObject(NULL_PEN));
  for (int i = 0; i < kDots; ++i) {
    const double angle = 2 * 3.14159265358979 * i / kDots;
    const int x = static_cast<int>(cx + radius * std::sin(angle));
    const int y = static_cast<int>(cy - radius * std::cos(angle));
    const platform::Selection brush(dc, GetStockObject(i == step_ ? DKGRAY_BRUSH : LTGRAY_BRUSH));
    Ellipse(dc, x - 2, y - 2, x + 3, y + 3);
  }
}

LRESULT ucFirefoxWait::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      step_ = (step_ + 1) % kDots;
      InvalidateRect(hwnd(), nullptr, TRUE);
      return 0;
    case WM_PAINT:
      // The paint DC lives to the end of the statement: EndPaint follows the painting.
      Paint(platform::PaintDC(hwnd()).get());
      return 0;
  }
  return platform::Window::HandleMessage(message, wParam, lParam);
}

}  // namespace updater
