// The output and limit options of the main window: one file per title or one file at a chosen
// path, the Save dialog for that path, the limit options, and the confirmation animation of
// "Sacuvaj Izmjene".
#include <windows.h>
// The common dialog's flags need windows.h first.
#include <commdlg.h>

#include <string>

#include "main/capture/RecordingFiles.h"
#include "main/windows/frmMain.h"
#include "main/windows/frmMainDesign.h"
#include "platform/CommonDialog.h"
#include "platform/Text.h"

namespace sarvinel {
namespace {

constexpr char kSaveDialogTitle[] = "Sacuvaj mp3 file u mapu...";
// The folder of the chosen path must exist; no question about an existing file here, the
// session asks when it opens the file.
constexpr DWORD kSaveDialogFlags = OFN_PATHMUSTEXIST | OFN_LONGNAMES;

std::string SaveDialogFilter() {
  return std::string("MP3 Muzika (*") + kRecordingExtension + ")|*" + kRecordingExtension;
}

bool EndsWithRecordingExtension(const std::string& text) {
  constexpr size_t kLength = sizeof kRecordingExtension - 1;
  if (text.size() < kLength) return false;
  return platform::LowerCaseAnsi(std::string_view(text).substr(text.size() - kLength)) ==
         kRecordingExtension;
}

}  // namespace

void frmMain::ConnectOutputHandlers() {
  optAllInOneFile.MouseUp = [this](int button, int shift, int x, int y) {
    optAllInOneFile_MouseUp(button, shift, x, y);
  };
  optSeparateFiles.Click = [this] { optSeparateFiles_Click(); };
  btSave.Click = [this] { btSave_Click(); };
  txtSave.Change = [this] { txtSave_Change(); };
  txtSave.Validate = [this](bool& cancel) { txtSave_Validate(cancel); };
  for (int i = 0; i < 2; ++i) {
    optBreak[i].MouseUp = [this, i](int button, int shift, int x, int y) {
      optBreak_MouseUp(i, button, shift, x, y);
    };
  }
  Label26.Click = [this] { Label26_Click(); };
  timw1.Timer = [this] { timw1_Timer(); };
  timw2.Timer = [this] { timw2_Timer(); };
  timw3.Timer = [this] { timw3_Timer(); };
  timw4.Timer = [this] { timw4_Timer(); };
  Timer3.Timer = [this] { Timer3_Timer(); };
}

void frmMain::optAllInOneFile_MouseUp(int, int, int, int) {
  // A release that did not select the option (the right button) changes nothing.
  if (!optAllInOneFile.Value()) return;
  txtSave.SetEnabled(true);
  txtSave.SetFocus();
  txtSave.SetForeColor(frmMainDesign::kBlack);
  txtSave.SetSelStart(0);
  txtSave.SetSelLength(txtSave.MaxLength());
  btSave.SetEnabled(true);
}

void frmMain::optSeparateFiles_Click() {
  if (!optSeparateFiles.Value()) return;
  txtSave.SetEnabled(false);
  btSave.SetEnabled(false);
}

void frmMain::btSave_Click() {
  platform::SaveDialogRequest request;
  request.owner = hWnd();
  request.title = kSaveDialogTitle;
  request.filter = SaveDialogFilter();
  request.flags = kSaveDialogFlags;
  request.fileName = txtSave.Text();
  // A cancelled dialog hands back the initial name, so the text stays.
  txtSave.SetText(platform::ShowSaveDialog(request));
}

void frmMain::txtSave_Change() { txtSave.SetToolTipText(txtSave.Text()); }

void frmMain::txtSave_Validate(bool&) {
  const std::string text = txtSave.Text();
  if (!EndsWithRecordingExtension(text)) txtSave.SetText(text + kRecordingExtension);
}

void frmMain::optBreak_MouseUp(int index, int, int, int, int) {
  // Typing then replaces the whole limit.
  platform::TextBox& box = txtBreak[index];
  box.SetFocus();
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(box.Text().size()));
}

// "Sacuvaj Izmjene" stores nothing: it locks the limit boxes for a moment while the wait
// pictures turn, so that the user sees the click taken.
void frmMain::Label26_Click() {
  Label26.SetEnabled(false);
  Label27.SetVisible(true);
  for (platform::TextBox& box : txtBreak) box.SetEnabled(false);
  timw1.SetEnabled(true);
}

void frmMain::ShowWaitStep(platform::IntervalTimer& done, platform::Image* hide,
                           platform::Image& show, platform::IntervalTimer& next) {
  done.SetEnabled(false);
  if (hide) hide->SetVisible(false);
  show.SetVisible(true);
  next.SetEnabled(true);
}

void frmMain::timw1_Timer() { ShowWaitStep(timw1, nullptr, wait1, timw2); }
void frmMain::timw2_Timer() { ShowWaitStep(timw2, &wait1, wait2, timw3); }
void frmMain::timw3_Timer() { ShowWaitStep(timw3, &wait2, wait3, timw4); }
void frmMain::timw4_Timer() { ShowWaitStep(timw4, &wait3, wait4, Timer3); }

void frmMain::Timer3_Timer() {
  for (platform::Image* frame : {&wait1, &wait2, &wait3, &wait4}) frame->SetVisible(false);
  Label27.SetVisible(false);
  Label26.SetEnabled(true);
  for (platform::TextBox& box : txtBreak) box.SetEnabled(true);
  for (platform::IntervalTimer* timer : {&timw1, &timw2, &timw3, &timw4, &Timer3}) {
    timer->SetEnabled(false);
  }
}

}  // namespace sarvinel
