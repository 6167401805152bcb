// Small pieces of the main window that the session calls and that belong to other areas of it.
#include <cmath>

#include "main/windows/frmMain.h"
#include "platform/Numbers.h"

namespace sarvinel {
namespace {

constexpr char kLimitReached[] = "Presli ste limit";
constexpr int kFullBar = 100;

}  // namespace

// For now only the limit: the bar and the stop once it is reached.
void frmMain::Display() {
  int32_t seconds = 0;
  if (session.bitrateKbps != 0 && session.bytesPerSecond > 0) {
    seconds = session.sessionBytes / session.bytesPerSecond;
  }
  double percent;
  if (optBreak[0].Value()) {
    const double divisor = std::fabs(platform::LeadingNumber(txtBreak[0].Text()) * 60 + 1);
    percent = divisor == 0 ? 0 : seconds * 100.0 / divisor;
  } else {
    const double divisor = std::fabs(platform::LeadingNumber(txtBreak[1].Text()) * 1024 + 1);
    percent = divisor == 0 ? 0 : session.sessionBytes / 1024.0 * 100.0 / divisor;
  }
  percent = std::min<double>(platform::RoundHalfEven(percent), kFullBar);
  Bar.SetValue(static_cast<int>(percent));
  if (percent == kFullBar && session.isRecording) {
    btRun_Click();
    lbOut.SetVisible(true);
    Label15.SetCaption(kLimitReached);
    Bar.SetValue(kFullBar);
  }
}

void frmMain::SetLinkLabel(const std::string& link, platform::Label& label) {
  label.SetToolTipText(link);
  label.SetFontUnderline(!link.empty());
  label.SetMousePointer(link.empty() ? platform::MousePointer::Default
                                     : platform::MousePointer::Hand);
}

}  // namespace sarvinel
