#pragma once
// The system's status bar as a control of a form: a row of panels, numbered from 1 as the
// panels of a collection are, each with its width. The bar stays at the place it is given.
#include <vector>

#include "platform/Control.h"

namespace platform {

class StatusBar : public Control {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  // Adds a panel at the right end, `width` twips wide.
  void AddPanel(int width);
  int PanelCount() const { return static_cast<int>(widths_.size()); }
  // Twips; 0 for a number that names no panel.
  int PanelWidth(int panel) const;
  // A number that names no panel changes nothing.
  void SetPanelWidth(int panel, int width);
  // The panel's rectangle in pixels of the bar's client area, as the bar reports it; empty for
  // a number that names no panel.
  RECT PanelRect(int panel) const;

 protected:
  void OnCreated() override;

 private:
  bool IsPanel(int panel) const { return panel >= 1 && panel <= PanelCount(); }
  void ApplyPanels() const;
  std::vector<int> widths_;
};

}  // namespace platform
