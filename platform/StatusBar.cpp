#include "platform/StatusBar.h"

#include <commctrl.h>

namespace platform {

bool StatusBar::Create(Container& parent, const platform::Place& place) {
  // Without the bar's own placement, it keeps the place of the design.
  return CreateWindowOf(parent, place, STATUSCLASSNAMEA, CCS_NOPARENTALIGN | CCS_NORESIZE);
}

void StatusBar::OnCreated() { ApplyPanels(); }

void StatusBar::AddPanel(int width) {
  widths_.push_back(width);
  ApplyPanels();
}

int StatusBar::PanelWidth(int panel) const {
  return IsPanel(panel) ? widths_[static_cast<size_t>(panel - 1)] : 0;
}

void StatusBar::SetPanelWidth(int panel, int width) {
  if (!IsPanel(panel)) return;
  widths_[static_cast<size_t>(panel - 1)] = width;
  ApplyPanels();
}

RECT StatusBar::PanelRect(int panel) const {
  RECT rect{};
  if (Created() && IsPanel(panel)) {
    // The system counts the panels from 0.
    SendMessageA(hWnd(), SB_GETRECT, static_cast<WPARAM>(panel - 1),
                 reinterpret_cast<LPARAM>(&rect));
  }
  return rect;
}

// The system takes each panel's right edge in pixels; the edges are summed in twips first, so
// that rounding never adds up along the row.
void StatusBar::ApplyPanels() const {
  if (!Created() || widths_.empty()) return;
  std::vector<int> rightEdges;
  int right = 0;
  for (const int width : widths_) {
    right += width;
    rightEdges.push_back(TwipsToPixels(right));
  }
  SendMessageA(hWnd(), SB_SETPARTS, static_cast<WPARAM>(rightEdges.size()),
               reinterpret_cast<LPARAM>(rightEdges.data()));
}

}  // namespace platform
