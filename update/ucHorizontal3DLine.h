#pragma once
// The wizard's separator: an etched horizontal line, a grey row of pixels over a white one,
// across the control's whole width. It is always 30 twips (two pixel rows) high, whatever size
// its container gives it, and it keeps no properties.
#include "platform/SelfDrawnControl.h"

namespace updater {

inline constexpr char kHorizontal3DLineClassName[] = "update.ucHorizontal3DLine";

class ucHorizontal3DLine : public platform::SelfDrawnControl {
 public:
  ucHorizontal3DLine();

  static constexpr int kHeight = 30;  // twips

 protected:
  void UserControl_InitProperties() override {}
  void UserControl_ReadProperties(const platform::PropertySet&) override {}
  void UserControl_WriteProperties(platform::PropertySet&) const override {}
  void UserControl_Resize() override;
  void OnCreated() override;
};

}  // namespace updater
