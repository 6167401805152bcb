// The main window's start: what its creation, its loading and its first activation do, and the
// program's switches.
#include <windows.h>

#include <string>

#include "main/capture/RecordingFiles.h"
#include "main/services/ROUND_FORM.h"
#include "main/services/modlSubClass.h"
#include "main/windows/AppSettings.h"
#include "main/windows/CommandLine.h"
#include "main/windows/HandPointer.h"
#include "main/windows/Lists.h"
#include "main/windows/frmMain.h"
#include "main/windows/frmMainDesign.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/Version.h"

namespace sarvinel {
namespace {

using frmMainDesign::kProductName;
constexpr char kAlreadyRunning[] = " je vec upaljen.";
constexpr char kErrorTitle[] = "Greska";
// The window's rounded corners and its frame, in pixels.
constexpr int16_t kCornerSize = 12;
constexpr double kBorderWidth = 1.0;
// The activity pictures turn at this pace while the window is shown.
constexpr int32_t kActivityIntervalMs = 100;

// The stations of "Stanice.txt", read only to find the station a switch names.
StationTable StationsForLookup() {
  const auto file = ReadListFile(ListFilePath(kStationListFile));
  if (!file) return {};
  return ParseStationList(ListLines(*file), "");
}

}  // namespace

void ShowAlreadyRunning(HWND owner) {
  // The refused instance shows no window besides the box, while the first instance's windows
  // keep coming up: the box comes to the front and stays above them, or the refused process would
  // wait unseen. Wine makes a box topmost only when it is system-modal, which on Windows is the
  // same application-modal box with the topmost style.
  platform::ShowMessageBox(owner, std::string(kProductName) + kAlreadyRunning, kErrorTitle,
                           MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST | MB_SYSTEMMODAL);
}

std::string VersionCaption(const platform::VersionNumbers& version) {
  return " Verzija " + std::to_string(version.major) + "." + std::to_string(version.minor) +
         " Build " + std::to_string(version.revision);
}

// The common controls (the limit bar among them) are registered by the platform before the first
// of them is made.
void frmMain::frmMain_Initialize() { UseHandPointer(); }

void frmMain::Form_Load() { frmMain_Load(); }
void frmMain::Form_Activate() { frmMain_Activate(); }

void frmMain::frmMain_Load() {
  RoundWindowRegion();
  if (!InDevelopmentEnvironment(false)) SuppressControlFocus();

  if (anotherInstanceRunning_()) {
    refusedSecondInstance_ = true;
    ShowAlreadyRunning(hWnd());
    Unload();
    return;
  }

  lbVersion.SetCaption(
      VersionCaption(platform::ProgramVersion().value_or(platform::VersionNumbers{})));

  session.Systray = std::make_unique<clsSystray>(trayShell_);
  session.Systray->SetOwner(this);
  session.Systray->Events.DoubleClick = [this](int16_t& Button) { Systray_DoubleClick(Button); };

  CentreOnScreen();

  makerAddresses = LoadMakerAddresses();
  session.rulesAccepted = ReadAppFlag(kRulesSetting, false);
  ShowTermsState();

  if (ReadAppFlag(kBalloonsSetting, true)) {
    mnuEnaBallons_Click();
  } else {
    mnuSuppBalloons_Click();
  }

  SetAnimationInterval(kActivityIntervalMs);
  txtSave.SetText(DefaultRecordingPath());

  if (!commandLine) return;
  const CommandLineChoices choices = ParseCommandLine(*commandLine);
  if (choices.empty) {
    LoadLists();
    return;
  }
  ApplyCommandLine(choices);
}

bool frmMain::InDevelopmentEnvironment(bool inDevelopment) {
  static bool flag = false;
  flag = inDevelopment;
  return flag;
}

void frmMain::CentreOnScreen() {
  const int screenWidth = platform::PixelsToTwips(GetSystemMetrics(SM_CXSCREEN));
  const int screenHeight = platform::PixelsToTwips(GetSystemMetrics(SM_CYSCREEN));
  Move(static_cast<int>(platform::RoundHalfEven((screenWidth - Width()) / 2.0)),
       static_cast<int>(platform::RoundHalfEven((screenHeight - Height()) / 2.0)));
}

void frmMain::ApplyCommandLine(const CommandLineChoices& choices) {
  if (choices.station) {
    cboStations.SetText(platform::LowerCaseAnsi(*choices.station));
    cboStations.SetEnabled(false);
    // The box holds no items on this road, so the switch itself names what to connect to.
    session.streamUrl = StationUrlForSwitch(
        *choices.station, IsHttpAddress(*choices.station) ? StationTable{} : StationsForLookup());
  }
  if (choices.outputPath) txtSave.SetText(*choices.outputPath);
  if (choices.minutesText) txtBreak[0].SetText(*choices.minutesText);
  if (choices.megabytesText) txtBreak[1].SetText(*choices.megabytesText);
  if (choices.limitMode) {
    optBreak[*choices.limitMode == LimitMode::Minutes ? 0 : 1].SetValue(true);
  }
  if (choices.outputMode) {
    const bool single = *choices.outputMode == OutputMode::AllInOneFile;
    optSeparateFiles.SetValue(!single);
    optAllInOneFile.SetValue(single);
  }
  session.startedFromCommandLine = true;
  // The window is shown right after it has loaded; should no activation follow, the wait for
  // it ends on this timer.
  tmrAutoStart.SetEnabled(true);
}

void frmMain::frmMain_Activate() { StartSessionOfSwitches(); }

void frmMain::tmrAutoStart_Timer() {
  // The system need not activate a window that is shown (another program may keep the
  // foreground); the session starts all the same once the window can be seen.
  if (!IsVisible()) return;
  StartSessionOfSwitches();
}

void frmMain::StartSessionOfSwitches() {
  // Only the first activation after a start with switches, or the timer when none came,
  // starts the session they describe; later activations (back from the about window, restored
  // from the tray) leave the session alone.
  if (!session.startedFromCommandLine || autoStartDone_) return;
  autoStartDone_ = true;
  tmrAutoStart.SetEnabled(false);
  if (cboStations.Text().empty()) return;
  if (txtSave.Text().empty() && !optSeparateFiles.Value()) return;
  btRun_Click();
}

void frmMain::RoundWindowRegion() {
  if (!session.roundForm) session.roundForm = std::make_shared<ROUND_FORM>();
  session.roundForm->RoundForm(hWnd(), kCornerSize, kBorderWidth, kBorderWidth);
}

void frmMain::SuppressControlFocus() {
  // Their own procedures never see the focus arrive, so they do not react to getting it.
  session.unhookGuard = std::make_shared<clsUnhook>();
  const HWND controls[] = {optAllInOneFile.hWnd(), optSeparateFiles.hWnd(), optBreak[0].hWnd(),
                           optBreak[1].hWnd(),     ckKill.hWnd(),           ckStick.hWnd(),
                           ckUseTitleList.hWnd(),  btSave.hWnd(),           btRestart.hWnd(),
                           btEdit.hWnd()};
  SubclassControls(WM_SETFOCUS, controls);
}

}  // namespace sarvinel
