// Small pieces of the main window that the session calls and that belong to other areas of it.
#include "main/windows/frmMain.h"

namespace sarvinel {

void frmMain::SetLinkLabel(const std::string& link, platform::Label& label) {
  label.SetToolTipText(link);
  label.SetFontUnderline(!link.empty());
  label.SetMousePointer(link.empty() ? platform::MousePointer::Default
                                     : platform::MousePointer::Hand);
}

}  // namespace sarvinel
