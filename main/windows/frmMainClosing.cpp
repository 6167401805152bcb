// The terms of use, which the start command waits for, and the closing of the main window: the
// question while a file is being recorded, the stop, the tidying of the recordings folder, the
// settings saved, and the closing window, which ends the program.
#include <windows.h>

#include "main/capture/RecordingFiles.h"
#include "main/services/mMsgBoxEx.h"
#include "main/windows/AppSettings.h"
#include "main/windows/frmMain.h"
#include "main/windows/frmMainDesign.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

namespace sarvinel {
namespace {

namespace design = frmMainDesign;

constexpr char kTermsText[] =
    "Kelvato ne odgovara za bilo kakve nacine zlo-upotrebe ovog programa.\r\n\r\n"
    "Presnimavanje radio stanica moze da naljuti mnoge webmastere/administratore.\r\n"
    "Ovaj program je napravljen radi zabave a ne rata izmedju vas, nas i vlasnika radio "
    "stranica..";
constexpr char kTermsTitle[] = "Pravila";
// OK and Cancel with the warning icon, in whose place the terms picture shows.
constexpr int32_t kTermsButtons = MB_OKCANCEL | MB_ICONEXCLAMATION;
constexpr int32_t kNoTimeOut = -1;
// Centred 40 pixels to the right of and 56 pixels above the mouse pointer.
constexpr int32_t kTermsOffsetX = 40;
constexpr int32_t kTermsOffsetY = -56;
// The system's own captions of OK and Cancel, and what they become.
constexpr char kSystemCaptions[] = "800|801";
constexpr char kTermsCaptions[] = "&Slazem se|&Ne slazem se";
constexpr float kSilent = 0;

constexpr char kClosingQuestion[] =
    "Trenutno presnimavate radio...\r\n\r\nJeste li sigurni da zelite ugasiti Sarvinel?";

}  // namespace

double LocalSecondsSinceMidnight() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void frmMain::ConnectTermsHandlers() {
  btAbout.Click = [this] { btAbout_Click(); };
}

void frmMain::ShowTermsState() {
  btRun.SetEnabled(session.rulesAccepted);
  btAbout.SetFontBold(!session.rulesAccepted);
  // The design keeps the terms label hidden outside the window, where nobody could click it:
  // until the terms are accepted it waits next to the disabled start command instead.
  btAbout.Move(session.rulesAccepted ? design::btAbout.place : design::btAboutWaiting);
  btAbout.SetVisible(!session.rulesAccepted);
}

void frmMain::btAbout_Click() {
  if (session.rulesAccepted) return;
  const platform::OwnedIcon icon = picIcon.Picture().MakeIcon();
  MsgBoxExParams terms;
  terms.Prompt = kTermsText;
  terms.Buttons = kTermsButtons;
  terms.Title = kTermsTitle;
  terms.TimeOut = kNoTimeOut;
  terms.PositionX = kAtMousePointer;
  terms.PositionY = kAtMousePointer;
  terms.OffsetX = kTermsOffsetX;
  terms.OffsetY = kTermsOffsetY;
  terms.hIcon = icon.get();
  terms.FindCaptions = kSystemCaptions;
  terms.NewCaptions = kTermsCaptions;
  terms.BeepSpec = kSilent;
  // Only the first button accepts; closing the box any other way does not.
  session.rulesAccepted = MsgBoxEx(terms) == IDOK;
  SaveAppFlag(kRulesSetting, session.rulesAccepted);
  ShowTermsState();
}

void frmMain::Form_QueryUnload(bool& cancel, platform::UnloadMode mode) {
  frmMain_QueryUnload(cancel, mode);
}

void frmMain::Form_Unload(bool& cancel) { frmMain_Unload(cancel); }

void frmMain::frmMain_QueryUnload(bool& Cancel, platform::UnloadMode UnloadMode) {
  (void)UnloadMode;
  if (refusedSecondInstance_) return;

  if (session.recordingFile != 0) {
    if (platform::ShowMessageBox(hWnd(), kClosingQuestion, design::kProductName,
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      Cancel = true;
      return;
    }
    // The stop writes out everything received and closes the file. A start that still waits
    // for its connection (the box pumps messages) has no session to stop yet.
    if (session.isRecording) btRun_Click();
  }

  platform::RemoveEmptyFolder(RecordingsFolder());  // one with recordings, or none, stays so
  SaveAppSetting(kLastStationSetting, cboStations.Text());
  SaveAppFlag(kBalloonsSetting, session.balloonsEnabled);
  if (ExitWithdrawsTerms(secondsSinceMidnight_())) {
    SaveAppFlag(kRulesSetting, false);
    SaveAppFlag(kInTraySetting, false);
  } else {
    SaveAppFlag(kInTraySetting, WindowState() == platform::WindowState::Minimized);
  }
}

void frmMain::frmMain_Unload(bool& Cancel) {
  (void)Cancel;
  // A session that records no file (its title did not pass the filter) was not asked about and
  // ends with its window: nothing it receives from now on can start a file nobody closes.
  if (session.isRecording) btRun_Click();
  closingWindow.SetEndProgram(endProgram_);
  closingWindow.Show();
}

}  // namespace sarvinel
