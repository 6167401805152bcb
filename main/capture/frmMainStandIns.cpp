// Small pieces of the main window that the session calls and that belong to other areas of it.
#include "main/capture/Statistics.h"
#include "main/windows/frmMain.h"

namespace sarvinel {
namespace {

constexpr char kLimitReached[] = "Presli ste limit";
constexpr int kFullBar = 100;

}  // namespace

void frmMain::Display() {
  const bool limitInMinutes = optBreak[0].Value();
  const std::string limitText = txtBreak[limitInMinutes ? 0 : 1].Text();
  const StatisticsFigures figures =
      ComputeStatistics({session.sessionBytes, session.titleBytes, session.bitrateKbps,
                         session.bytesPerSecond, limitInMinutes, limitText});
  lbWritten.SetCaption(figures.written);
  if (figures.titleTime) lbCurrTime[0].SetCaption(*figures.titleTime);
  if (figures.sessionTime) lbTime.SetCaption(*figures.sessionTime);
  Bar.SetValue(figures.percent);
  if (figures.percent == kFullBar && session.isRecording) {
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
