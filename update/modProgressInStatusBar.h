#pragma once
// Shows a progress bar inside one panel of a status bar: the panel is widened to fit the bar,
// the bar moves into the status bar, centred on the panel, shown, at 0.
#include <windows.h>

#include <concepts>
#include <cstdint>

#include "platform/StatusBar.h"
#include "platform/Units.h"

namespace updater {

// Any control that can stand in for the progress bar: its size and place in twips of its
// container, its window, its visibility and its value.
template <typename Bar>
concept ProgressControl = requires(Bar& bar, const platform::Place& place) {
  { bar.Width() } -> std::convertible_to<int>;
  { bar.Height() } -> std::convertible_to<int>;
  { bar.hWnd() } -> std::convertible_to<HWND>;
  bar.Move(place);
  bar.SetVisible(true);
  bar.SetValue(0);
};

// The panel is this much wider than the bar: one pixel, in twips.
inline constexpr int kPanelMargin = 15;

// The place, in twips, that centres a bar of `width` x `height` twips on a panel rectangle that
// the status bar reports in pixels. The rectangle is taken into twips first, so that the bar is
// centred whatever its container measures in.
platform::Place CentredOnPanel(const RECT& panel, int width, int height);

// `panel` counts from 1; a number that names no panel of the status bar changes nothing.
template <ProgressControl Bar>
void ShowProgressInStatusBar(Bar& progressBar, platform::StatusBar& statusBar, int32_t panel) {
  if (panel < 1 || panel > statusBar.PanelCount()) return;
  // Widened first, so that the rectangle asked for next has the new width.
  statusBar.SetPanelWidth(panel, progressBar.Width() + kPanelMargin);
  const RECT rect = statusBar.PanelRect(panel);
  SetParent(progressBar.hWnd(), statusBar.hWnd());
  progressBar.Move(CentredOnPanel(rect, progressBar.Width(), progressBar.Height()));
  progressBar.SetVisible(true);
  progressBar.SetValue(0);
}

}  // namespace updater
