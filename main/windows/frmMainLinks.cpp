// The main window's links: the maker's banner and "Banner Reklama", and the station and title
// labels, which the stream makes links; and three small handlers that change nothing visible.
#include "main/windows/WebLinks.h"
#include "main/windows/frmMain.h"
#include "platform/ShellOpen.h"

namespace sarvinel {
namespace {

// The shell's answer is not looked at: a link that fails says nothing here.
void OpenMakerPage(HWND owner, const std::string& url) {
  platform::ShellOpenRequest page;
  page.owner = owner;
  page.verb = "Open";
  page.file = url;
  platform::ShellOpen(page);
}

// A link from the stream server is opened with its default action, and only when it is a web
// address.
void OpenStationLink(const std::string& link) {
  if (!IsWebLink(link)) return;
  platform::ShellOpenRequest page;
  page.file = link;
  platform::ShellOpen(page);
}

}  // namespace

void frmMain::ConnectLinkHandlers() {
  ban1.MouseDown = [this](int button, int shift, int x, int y) {
    ban1_MouseDown(button, shift, x, y);
  };
  Label30.MouseDown = [this](int button, int shift, int x, int y) {
    Label30_MouseDown(button, shift, x, y);
  };
  lbStream.Change = [this] { lbStream_Change(); };
  lbStream.Click = [this] { lbStream_Click(); };
  lbSong.Click = [this] { lbSong_Click(); };
  for (int i = 0; i < 2; ++i) lbCurrTime[i].Change = [this, i] { lbCurrTime_Change(i); };
  Timer1.Timer = [this] { Timer1_Timer(); };
  Timer2.Timer = [this] { Timer2_Timer(); };
  Label18.Click = [this] { Label18_Click(); };
}

void frmMain::SetLinkLabel(const std::string& link, platform::Label& label) {
  label.SetToolTipText(link);
  label.SetFontUnderline(!link.empty());
  label.SetMousePointer(link.empty() ? platform::MousePointer::Default
                                     : platform::MousePointer::Hand);
}

void frmMain::ban1_MouseDown(int Button, int, int, int) {
  if (Button == platform::kLeftButton) OpenMakerPage(hWnd(), makerAddresses.HomePageUrl);
}

void frmMain::Label30_MouseDown(int Button, int, int, int) {
  if (Button == platform::kLeftButton) OpenMakerPage(hWnd(), makerAddresses.BannerPageUrl);
}

void frmMain::lbStream_Change() { lbStream.SetToolTipText(lbStream.Caption()); }
void frmMain::lbStream_Click() { OpenStationLink(lbStream.ToolTipText()); }
void frmMain::lbSong_Click() { OpenStationLink(lbSong.ToolTipText()); }

void frmMain::lbCurrTime_Change(int Index) {
  if (Index == 0) lbCurrTime[1].SetCaption(lbCurrTime[0].Caption());
}

void frmMain::Timer1_Timer() {
  Timer1.SetEnabled(false);
  ban1.SetVisible(false);
  ban2.SetVisible(true);
  Timer2.SetEnabled(true);
}

void frmMain::Timer2_Timer() {
  Timer2.SetEnabled(false);
  ban2.SetVisible(false);
  ban1.SetVisible(true);
  Timer1.SetEnabled(true);
}

void frmMain::Label18_Click() { Frame1.SetVisible(false); }

}  // namespace sarvinel
