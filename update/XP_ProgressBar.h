#pragma once
// The wizard's progress bar: its public properties with a plain face.
#include <windows.h>

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Units.h"
#include "platform/Window.h"

namespace updater {

class XP_ProgressBar : private platform::Window {
 public:
  bool Create(HWND parent, const platform::Place& place);
  using platform::Window::hwnd;

  // Every change redraws the bar at once.
  COLORREF Color() const { return color_; }
  void SetColor(COLORREF color);
  int32_t Min() const { return min_; }
  void SetMin(int32_t value);
  int32_t Max() const { return max_; }
  void SetMax(int32_t value);
  int32_t Value() const { return value_; }
  void SetValue(int32_t value);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Redraw();
  void Paint(HDC dc);

  COLORREF color_ = RGB(0, 0, 128);
  platform::ColorBrush brush_;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t value_ = 0;
};

}  // namespace updater
