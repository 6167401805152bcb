/*
 * Keeps range and value in members so they hold before the window exists; OnCreated pushes both to
 * the bar, and SetRange reuses it once created.
 */
#include "platform/CommonProgressBar.h"

#include <commctrl.h>

#include <algorithm>

namespace platform {

bool CommonProgressBar::Create(Container& parent, const platform::Place& place) {
  return CreateWindowOf(parent, place, PROGRESS_CLASSA, 0);
}

void CommonProgressBar::OnCreated() {
  SendMessageA(hWnd(), PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
  SendMessageA(hWnd(), PBM_SETPOS, static_cast<WPARAM>(value_), 0);
}

void CommonProgressBar::SetRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // Narrowing the range pulls the value in: value 80 with range 0..50 becomes 50.
  value_ = std::clamp(value_, min_, max_);
  if (Created()) OnCreated();
}

void CommonProgressBar::SetValue(int value) {
  value_ = std::clamp(value, min_, max_);
  if (Created()) SendMessageA(hWnd(), PBM_SETPOS, static_cast<WPARAM>(value_), 0);
}

}  // namespace platform
