/*
 * Runs the update wizard's own pages, from fetching the list to the finish page, on the form's
 * controls. The constructor wires every downloader, button and timer event to a member handler.
 * Load starts the busy bar and loads the settings. Then the one-shot tmrDownloadUpdates tick
 * fetches the list through DL1. DL1_Completed routes each completion by CurrentPhase: the list
 * goes to its reader, an item to the installation, and the finish to the outcome page. Every way
 * out goes through EndProgram, which settles the list's stamps and drops any unfinished item
 * before the program ends.
 */
#include "update/frmMain1.h"

#include "platform/Canvas.h"
#include "platform/CaughtExceptions.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "update/frmMain1Design.h"
#include "update/modExtendMenu.h"
#include "update/resource.h"

namespace updater {
namespace {

namespace design = frmMain1Design;

// The captions of lblUpdateStatus at each stage of the wizard.
constexpr char kStatusFetchingList[] = "Skidam update listu ...";
constexpr char kStatusInstalling[] = "Skidam odabrane updates Updates...";
constexpr char kStatusChoosing[] = "Odaberi update.";
constexpr char kClose[] = "Zatvori!";
constexpr char kCancelTitle[] = "Prekini Update?";
constexpr char kCancelQuestion[] = "Jeste li sigurni da zelite prekinuti update?\r\n";
constexpr char kCancelDuringInstall[] =
    "U slucaju da prekinete update, moguce je da dodje do problema u programu.";
constexpr char kCancelLater[] = "Update mozes da nastavis poslije.";
constexpr char kSystemMenuCaption[] = "Kelvato";
// The position at which the system menu item is inserted, with kInsertByPosition.
constexpr int16_t kSystemMenuPosition = 5;

// The texts of one finish page: status goes to lblUpdateStatus, heading to lblInfo[3] and message
// to lblUpdateMessage. The message is a std::string because the leftover one is built at run time
// around the list's path.
struct FinishTexts {
  const char* status;
  const char* heading;
  std::string message;
};

// The finish page of a run that ends before anything is offered.
FinishTexts EarlyFinishTexts(FinishOutcome outcome) {
  switch (outcome) {
    case FinishOutcome::FinishNoUpdates:
      return {"Nema novih updates.", "Nema novih updates.",
              "Sarvinel nije pronasao nove updates.\r\nVi koristite zadnju verziju.\r\n\r\n"
              "Pokusaj poslije."};
    case FinishOutcome::FinishLeftoverList:
      return {"Ne mogu da obrisem staru file.", "Nema updates.", LeftoverMessage(TempListFile())};
    case FinishOutcome::FinishServerNotFound:
    default:  // the installation's outcomes have pages of their own
      return {"Ne mogu da pronadjem update server.", "Nema updates.",
              "Ne mogu da pronadzem update server.\r\n"
              "Server je offline ili je admin privremeno ugasio update server.\r\n\r\n"
              "Takodze je moguce da niste konektovani na internet. U slucaju da koristite dial "
              "up ili dsl, molimo vas da se konektujete na internet.\r\n\r\n\r\n"
              "Pokusaj ponovo poslije ....."};
  }
}

constexpr char kInstalledStatus[] = "Update zavrsen.";
// In place of the list's message, which was written for an installation that happened.
constexpr char kNothingChosenMessage[] =
    "Niste odabrali nijedan update.\r\nNista nije skinuto ni instalirano.";
constexpr char kNothingInstalledMessage[] =
    "Nijedan update nije instaliran.\r\nSarvinel ce vam iste updates ponuditi sljedeci put."
    "\r\n\r\nPokusaj ponovo poslije.";

// Each name goes on a line of its own; for {"A", "B"} the message lists A, then B, before the
// closing sentence.
std::string SomeNotInstalledMessage(const std::vector<std::string>& names) {
  std::string message = "Neki updates nisu instalirani:";
  for (const std::string& name : names) message += "\r\n" + name;
  return message + "\r\n\r\nSarvinel ce vam ih ponuditi sljedeci put.";
}

// Built at each call, because the program folder is only known at run time.
std::string DefaultInstalledMessage() {
  return "Update je uspjesno skinut i installiran.\r\nFor a complete Log on the Update Process "
         "that just completed please check the 'updateslog.rtf' file located in the " +
         platform::ProgramFolder() + " folder.";
}

// A list message that says nothing gets the default one.
bool IsPlaceholderMessage(const std::string& text) {
  return text.empty() || text == " " || text == "." || text == "  " || text == "-";
}

// The design's size is the client area's: measured over the whole window, the buttons at the
// bottom would be cut off by the caption and borders.
platform::FormDesign WizardDesign() {
  // The design's client size in pixels, which AdjustWindowRectEx widens by the caption and borders
  // of these styles; the design file gives 6135 twips as 409 pixels.
  RECT outer{0, 0, platform::TwipsToPixels(design::kWidth),
             platform::TwipsToPixels(design::kHeight)};
  AdjustWindowRectEx(&outer, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, WS_EX_APPWINDOW);
  return {.caption = design::kCaption,
          .width = platform::PixelsToTwips(outer.right - outer.left),
          .height = platform::PixelsToTwips(outer.bottom - outer.top)};
}

platform::OwnedIcon ProgramIcon() {
  HICON icon =
      static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_UPDATE),
                                    IMAGE_ICON, design::kIconSize, design::kIconSize, 0));
  // The stock application icon stands in when the resource cannot be loaded; it is copied because
  // an icon from LoadIcon is shared by the system and is not one to destroy.
  return platform::OwnedIcon(icon ? icon : CopyIcon(LoadIcon(nullptr, IDI_APPLICATION)));
}

}  // namespace

std::optional<int32_t> DownloadPercent(int32_t received, int32_t total) {
  // A total of 0 or less means the size is unknown, so the caller leaves the bar as it is.
  if (total <= 0) return std::nullopt;
  // In 64 bits, so that any 32-bit count times 100 fits.
  const int64_t scaled = static_cast<int64_t>(received) * 100;
  int64_t percent = scaled / total;
  const int64_t twiceRest = (scaled % total) * 2;
  // Rounds half to even. For 3 of 8, scaled is 300, percent is 37 and twiceRest is 8, equal to the
  // total with 37 odd, so the result is 38. For 1 of 8 it stays 12, because 12 is even.
  if (twiceRest > total || (twiceRest == total && percent % 2 != 0)) ++percent;
  // More received than the total still shows at most 100.
  return static_cast<int32_t>(std::min<int64_t>(percent, 100));
}

std::string TempListFile() { return platform::ProgramFolder() + "\\~1231287318637146.tmp"; }

frmMain1::frmMain1(std::function<void()> endProgram)
    : platform::Form(WizardDesign()), endProgram_(std::move(endProgram)), icon_(ProgramIcon()) {
  SetIcon(icon_.get());
  // The handlers capture this; the downloaders and timers are members, so they go with the form.
  DL1.Progress = [this](int32_t received, int32_t total, const std::string& id) {
    DL1_Progress(received, total, id);
  };
  DL1.Completed = [this](int32_t bytes, const std::string& id) { DL1_Completed(bytes, id); };
  cmdNext.Click = [this] { cmdNext_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  tmrDownloadUpdates.Timer = [this] { tmrDownloadUpdates_Timer(); };
  tmrSearchPBAR.Timer = [this] { tmrSearchPBAR_Timer(); };
  tmrCopyFileandResume.Timer = [this] { tmrCopyFileandResume_Timer(); };
  tmrNextUpdate.Timer = [this] { tmrNextUpdate_Timer(); };
}

frmMain1::~frmMain1() {
  // The window goes before the icon it shows.
  Destroy();
}

void frmMain1::CreateControls() {
  Make(shpBACK, *this, design::shpBACK);
  Make(ucHorizontal3DLine1, *this, design::ucHorizontal3DLine1);
  Make(lblInfo[0], *this, design::lblInfo[0]);
  Make(lblUpdateStatus, *this, design::lblUpdateStatus);
  // The icon on the header's white.
  platform::Canvas icon(design::kIconSize, design::kIconSize, GetSysColor(COLOR_WINDOW));
  icon.Icon(icon_.get(), 0, 0, design::kIconSize);
  Make(imgUpdate, *this, design::imgUpdate, icon.Finish());

  // Made in this order, the list lies under picUpdate and over picLoading.
  Make(picLoading, *this, design::picLoading);
  // Set before the list is made, so the list is created with checkboxes and full-row selection.
  lvData.SetCheckboxes(true);
  lvData.SetFullRowSelect(true);
  Make(lvData, *this, design::lvData, design::lvDataColumns);
  Make(picUpdate, *this, design::picUpdate);
  Make(picFinished, *this, design::picFinished);
  Make(ucHorizontal3DLine2, *this, design::ucHorizontal3DLine2);

  Make(cmdBack, *this, design::cmdBack);
  Make(cmdNext, *this, design::cmdNext);
  Make(cmdCancel, *this, design::cmdCancel);

  Make(pbLoad, picLoading, design::pbLoad);
  Make(ucFfWait, picLoading, design::ucFfWait);
  Make(lblInfo[1], picLoading, design::lblInfo[1]);
  // A failed downloader is reported, but the rest of the controls are still made.
  if (!DL1.Create(picLoading.hWnd(), 0, 0)) platform::ReportFailure("making a downloader");
  if (!DL2.Create(picLoading.hWnd(), 0, 0)) platform::ReportFailure("making a downloader");

  Make(pbUpdate, picUpdate, design::pbUpdate);
  Make(ucFfUpdate, picUpdate, design::ucFfUpdate);
  Make(lblInfo[2], picUpdate, design::lblInfo[2]);

  Make(lblInfo[3], picFinished, design::lblInfo[3]);
  Make(lblUpdateMessage, picFinished, design::lblUpdateMessage);

  Make(tmrDownloadUpdates, design::tmrDownloadUpdates);
  Make(tmrSearchPBAR, design::tmrSearchPBAR);
  Make(tmrCopyFileandResume, design::tmrCopyFileandResume);
  Make(tmrNextUpdate, design::tmrNextUpdate);
}

// ---- handlers -------------------------------------------------------------------------------

void frmMain1::frmMain1_Load() {
  // The window is hooked only when the menu item went in.
  if (AddSystemMenuItem(kSystemMenuCaption, hwnd(), kSystemMenuPosition, kInsertByPosition)) {
    HookWindow(hwnd());
  }
  pbLoad.SetColor(design::kBarColor);
  pbUpdate.SetColor(design::kBarColor);
  // tmrSearchPBAR moves the busy bar one step every 10 ms from this start.
  MarqueePosition = 1;
  tmrSearchPBAR.SetEnabled(true);
  lblUpdateStatus.SetCaption(kStatusFetchingList);
  ucFfWait.PlayWait();
  // The settings must be loaded before tmrDownloadUpdates first ticks, one second after being
  // enabled at design, because that tick builds the list's address from them.
  settings = LoadSettings();
  platform::RemoveLeftoverFile(TempListFile());  // a missing file is no error
}

// The cancel flag is never set, so a close is never refused.
void frmMain1::Form_Unload(bool&) { frmMain1_Unload(); }

void frmMain1::frmMain1_Unload() {
  UnhookWindow(hwnd());
  EndProgram();
}

void frmMain1::EndProgram() {
  // Ended before its finish page: the list was not done with.
  SettleStoredStamps(false);
  // An item that will not be installed leaves nothing behind: neither its download, wherever
  // that has got to, nor a verified file still waiting for its copy, nor the folders made for
  // it.
  DL1.AbandonDownloads();
  installation_.Abandon();
  // Called last, because the callback ends the program at once.
  endProgram_();
}

void frmMain1::tmrDownloadUpdates_Timer() {
  // Set before the download starts, so that its completion is routed to ReadUpdateList.
  CurrentPhase = PhaseUpdateList;
  // A list left by an earlier run would be read as this run's.
  if (platform::RemoveLeftoverFile(TempListFile())) {
    DL1.Download(UpdateListUrl(settings), TempListFile());
  } else {
    ShowFinishPage(FinishOutcome::FinishLeftoverList);
  }
  // The timer fires once per run, whichever branch was taken.
  tmrDownloadUpdates.SetEnabled(false);
}

void frmMain1::tmrSearchPBAR_Timer() {
  ++MarqueePosition;
  // Wraps from past Max back to Min, so the busy bar loops for as long as the timer runs.
  if (MarqueePosition > pbLoad.Max()) MarqueePosition = pbLoad.Min();
  pbLoad.SetValue(MarqueePosition);
}

void frmMain1::DL1_Progress(int32_t DownLoadedBytes, int32_t TotalBytes, const std::string&) {
  // Reports without bytes leave the captions at their earlier text.
  if (DownLoadedBytes <= 0) return;
  const std::string bytes =
      "Skinuto: " + std::to_string(DownLoadedBytes) + " od " + std::to_string(TotalBytes) + ".";
  // While the list is fetched only the byte counts are shown; pbLoad stays the looping busy bar.
  if (CurrentPhase == PhaseUpdateList) {
    lblInfo[1].SetCaption("Skidam Updates...\r\n" + bytes);
    return;
  }
  if (const auto percent = DownloadPercent(DownLoadedBytes, TotalBytes))
    pbUpdate.SetValue(*percent);
  // FileNumber is the number of items begun so far, counted by DownloadUpdates.
  lblInfo[2].SetCaption("Skidam Updates... " + std::to_string(FileNumber) + " od " +
                        std::to_string(SelectedCount) + " files.\r\n" + bytes);
}

void frmMain1::DL1_Completed(int32_t, const std::string&) {
  switch (CurrentPhase) {
    case PhaseUpdateList:
      ReadUpdateList();
      break;
    case PhaseInstall:
      ItemDownloaded();
      break;
    // Reached from tmrNextUpdate_Timer once no ticked row remains.
    case PhaseFinished:
      FinishInstallation();
      break;
    case PhaseNone:
      break;
  }
}

void frmMain1::EnterChoosing() {
  ucFfWait.StopWait();
  picLoading.SetVisible(false);
  lvData.SetVisible(true);
  // cmdNext starts disabled at design; only a read list makes it usable.
  cmdNext.SetEnabled(true);
  lblUpdateStatus.SetCaption(kStatusChoosing);
}

int frmMain1::CheckedRows() const {
  int count = 0;
  for (int row = 0; row < lvData.RowCount(); ++row)
    if (lvData.Checked(row)) ++count;
  return count;
}

void frmMain1::cmdNext_Click() {
  // On the finish page cmdNext has become the close button.
  if (CurrentPhase == PhaseFinished) {
    EndProgram();
    return;
  }
  // During the installation the button is disabled; any click that still arrives is ignored.
  if (CurrentPhase != PhaseUpdateList) return;
  const int ticked = CheckedRows();
  if (ticked == 0) {
    // Nothing was asked for, so nothing is left to do.
    SelectedCount = 0;
    CurrentPhase = PhaseFinished;
    lvData.SetVisible(false);
    FinishInstallation();
    return;
  }
  CurrentPhase = PhaseInstall;
  ucFfUpdate.PlayWait();
  lvData.SetVisible(false);
  picLoading.SetVisible(false);
  picUpdate.SetVisible(true);
  cmdNext.SetEnabled(false);
  // The counters restart before DownloadUpdates, which increments FileNumber per item begun.
  FileNumber = 0;
  RemainingCount = 0;
  InstalledCount = 0;
  NotInstalled.clear();
  SelectedCount = static_cast<int16_t>(ticked);
  lblUpdateStatus.SetCaption(kStatusInstalling);
  DownloadUpdates();
}

void frmMain1::cmdCancel_Click() {
  // The installation is told by the visible page, not by CurrentPhase; the finish page hides
  // picUpdate but disables this button.
  const bool installing = picUpdate.Visible();
  const std::string text =
      std::string(kCancelQuestion) + (installing ? kCancelDuringInstall : kCancelLater);
  // MB_DEFBUTTON2 makes "No" the default, so a stray Enter does not end the run.
  const UINT style = MB_YESNO | MB_DEFBUTTON2 | MB_SYSTEMMODAL |
                     (installing ? MB_ICONEXCLAMATION : MB_ICONQUESTION);
  if (platform::ShowMessageBox(hwnd(), text, kCancelTitle, style) == IDYES) EndProgram();
}

FinishOutcome frmMain1::InstallOutcome() const {
  // For example, 3 ticked and 3 installed gives FinishInstalled; 3 ticked and 1 installed gives
  // FinishSomeNotInstalled; 2 ticked and none installed gives FinishNothingInstalled.
  if (InstalledCount > 0)
    return NotInstalled.empty() ? FinishOutcome::FinishInstalled
                                : FinishOutcome::FinishSomeNotInstalled;
  return SelectedCount == 0 ? FinishOutcome::FinishNothingChosen
                            : FinishOutcome::FinishNothingInstalled;
}

void frmMain1::FinishInstallation() {
  // Settled before the page is shown, so the later EndProgram from the close button finds nothing
  // left to put back.
  SettleStoredStamps(InstalledCount == SelectedCount);
  ShowFinishPage(InstallOutcome());
}

void frmMain1::ShowFinishPage(FinishOutcome outcome) {
  // These outcomes arrive with CurrentPhase already at PhaseFinished, and with the list file
  // removed by ReadUpdateList.
  const bool installation = outcome == FinishOutcome::FinishInstalled ||
                            outcome == FinishOutcome::FinishSomeNotInstalled ||
                            outcome == FinishOutcome::FinishNothingChosen ||
                            outcome == FinishOutcome::FinishNothingInstalled;
  if (installation) {
    // Success is claimed only for an installation that installed everything it was asked for.
    if (outcome == FinishOutcome::FinishNothingChosen) {
      lblUpdateMessage.SetCaption(kNothingChosenMessage);
    } else if (outcome == FinishOutcome::FinishNothingInstalled) {
      lblUpdateMessage.SetCaption(kNothingInstalledMessage);
    } else if (outcome == FinishOutcome::FinishSomeNotInstalled) {
      lblUpdateMessage.SetCaption(SomeNotInstalledMessage(NotInstalled));
    } else if (IsPlaceholderMessage(lblUpdateMessage.Caption())) {
      lblUpdateMessage.SetCaption(DefaultInstalledMessage());
    }
    picUpdate.SetVisible(false);
    picFinished.SetVisible(true);
    cmdCancel.SetEnabled(false);
    cmdNext.SetCaption(kClose);
    lblUpdateStatus.SetCaption(kInstalledStatus);
    cmdNext.SetEnabled(true);
    return;
  }
  // Every outcome that reaches this line ends the run before or instead of an installation, so
  // this branch also sets the phase itself and removes any list file.
  const FinishTexts texts = EarlyFinishTexts(outcome);
  lblUpdateMessage.SetCaption(texts.message);
  cmdNext.SetEnabled(true);
  cmdCancel.SetEnabled(false);
  cmdNext.SetCaption(kClose);
  CurrentPhase = PhaseFinished;
  picUpdate.SetVisible(false);
  picLoading.SetVisible(false);
  picFinished.SetVisible(true);
  lblUpdateStatus.SetCaption(texts.status);
  lblInfo[3].SetCaption(texts.heading);
  platform::RemoveFile(TempListFile());
}

}  // namespace updater
