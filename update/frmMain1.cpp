#include "update/frmMain1.h"

#include <commctrl.h>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "update/SystemMenu.h"
#include "update/Twips.h"
#include "update/resource.h"

namespace updater {
namespace {

constexpr char kWindowClass[] = "UpdaterWizard";
constexpr char kCaption[] = "Sarvinel Update";
constexpr int kWidthTwips = 6135;
constexpr int kHeightTwips = 4815;

enum ControlId : int { kCmdBack = 101, kCmdNext, kCmdCancel };
enum TimerId : UINT_PTR {
  kTmrDownloadUpdates = 1,
  kTmrSearchPBAR,
  kTmrCopyFileandResume,
  kTmrNextUpdate
};

constexpr COLORREF kBarColor = 0x2BD228;  // red 40, green 210, blue 43
constexpr COLORREF kHeaderTitleColor = 0x00800000;
constexpr COLORREF kInfoColor = 0x00C00000;
constexpr FontSpec kBoldFont{"MS Sans Serif", 8.25, true};
constexpr FontSpec kInfoFont{"Tahoma", 8.25, false};

// The header band and the separator lines, painted by the window itself.
constexpr Place kShpBack{0, 0, 6375, 855};
constexpr Place kLine1{0, 840, 6615, 30};
constexpr Place kLine2{0, 4250, 6135, 30};
constexpr Place kPageArea{120, 960, 5895, 3210};

constexpr char kConnecting[] = "Konektujem se na server ..";
constexpr char kStatusFetchingList[] = "Skidam update listu ...";
constexpr char kStatusInstalling[] = "Skidam odabrane updates Updates...";
constexpr char kStatusChoosing[] = "Odaberi update.";
constexpr char kFinishedHeading[] = "Updates Zavrsen ...";
constexpr char kNext[] = "Dalje >>";
constexpr char kClose[] = "Zatvori!";
constexpr char kCancelTitle[] = "Prekini Update?";
constexpr char kCancelQuestion[] = "Jeste li sigurni da zelite prekinuti update?\r\n";
constexpr char kCancelDuringInstall[] =
    "U slucaju da prekinete update, moguce je da dodje do problema u programu.";
constexpr char kCancelLater[] = "Update mozes da nastavis poslije.";
constexpr char kSystemMenuCaption[] = "Kelvato";
constexpr UINT kSystemMenuPosition = 5;
constexpr UINT kSystemMenuByPosition = 1;

struct FinishTexts {
  const char* status;
  const char* heading;
  const char* message;
};

constexpr FinishTexts kNoUpdates{
    "Nema novih updates.", "Nema novih updates.",
    "Sarvinel nije pronasao nove updates.\r\nVi koristite zadnju verziju.\r\n\r\nPokusaj poslije."};
constexpr FinishTexts kServerNotFound{
    "Ne mogu da pronadjem update server.", "Nema updates.",
    "Ne mogu da pronadzem update server.\r\n"
    "Server je offline ili je admin privremeno ugasio update server.\r\n\r\n"
    "Takodze je moguce da niste konektovani na internet. U slucaju da koristite dial up ili "
    "dsl, molimo vas da se konektujete na internet.\r\n\r\n\r\n"
    "Pokusaj ponovo poslije ....."};
constexpr char kInstalledStatus[] = "Update zavrsen.";

std::string DefaultInstalledMessage() {
  return "Update je uspjesno skinut i installiran.\r\nFor a complete Log on the Update Process "
         "that just completed please check the 'updateslog.rtf' file located in the " +
         platform::ProgramFolder() + " folder.";
}

// A list message that says nothing gets the default one.
bool IsPlaceholderMessage(const std::string& text) {
  return text.empty() || text == " " || text == "." || text == "  " || text == "-";
}

}  // namespace

std::optional<int32_t> DownloadPercent(int32_t received, int32_t total) {
  if (total <= 0) return std::nullopt;
  // In 64 bits, so that any 32-bit count times 100 fits.
  const int64_t scaled = static_cast<int64_t>(received) * 100;
  int64_t percent = scaled / total;
  const int64_t twiceRest = (scaled % total) * 2;
  if (twiceRest > total || (twiceRest == total && percent % 2 != 0)) ++percent;
  return static_cast<int32_t>(std::min<int64_t>(percent, 100));
}

std::string TempListFile() { return platform::ProgramFolder() + "\\~1231287318637146.tmp"; }

frmMain1::frmMain1(std::function<void()> endProgram) : endProgram_(std::move(endProgram)) {
  DL1.Progress = [this](int32_t received, int32_t total, const std::string& id) {
    DL1_Progress(received, total, id);
  };
  DL1.Completed = [this](int32_t bytes, const std::string& id) { DL1_Completed(bytes, id); };
}

frmMain1::~frmMain1() {
  Destroy();
  if (icon_) DestroyIcon(icon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

bool frmMain1::Create() {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  icon_ = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_UPDATE), IMAGE_ICON, 48, 48, 0));
  smallIcon_ = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_UPDATE), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  HICON shown = icon_ ? icon_ : LoadIcon(nullptr, IDI_APPLICATION);
  RegisterWindowClass(kWindowClass, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE), shown);

  // The design's size is the client area's: measured over the whole window, the buttons at
  // the bottom would be cut off by the caption and borders.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT outer{0, 0, Px(kWidthTwips), Px(kHeightTwips)};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  if (!platform::Window::Create(kWindowClass, kCaption, style, 0, left, top, width, height,
                                nullptr))
    return false;
  SendMessageA(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(shown));
  if (smallIcon_) SendMessageA(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  CreateControls();
  frmMain1_Load();
  return true;
}

void frmMain1::Show() {
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
}

void frmMain1::CreateControls() {
  defaultFont_ = MakeFont(kDefaultFont);
  boldFont_ = MakeFont(kBoldFont);
  infoFont_ = MakeFont(kInfoFont);
  HWND form = hwnd();
  HFONT normal = defaultFont_.get();

  lblInfo[0].Create(form, {120, 150, 3255, 255}, "Kelvato", boldFont_.get(), kHeaderTitleColor);
  lblUpdateStatus.Create(form, {240, 400, 5175, 255}, "", normal);
  imgUpdate.Create(form, {5280, 60, 720, 720}, icon_ ? icon_ : LoadIcon(nullptr, IDI_APPLICATION));

  picLoading.Create(form, kPageArea, true);
  lvData.Create(form, kPageArea, normal,
                {{"Update", 3000}, {"Informacije", 4900}, {"File Path", 0}, {"File Name", 0}},
                false);
  picUpdate.Create(form, kPageArea, false);
  picFinished.Create(form, kPageArea, false);

  cmdBack.Create(form, {2880, 4320, 975, 375}, "<< Nazad", normal, kCmdBack);
  cmdBack.SetEnabled(false);
  cmdNext.Create(form, {3960, 4320, 975, 375}, kNext, normal, kCmdNext);
  cmdNext.SetEnabled(false);
  cmdCancel.Create(form, {5040, 4320, 975, 375}, "Prekini", normal, kCmdCancel);

  HWND loading = picLoading.hwnd();
  pbLoad.Create(loading, {240, 1360, 5415, 255});
  ucFfWait.Create(loading, {240, 1680, 240, 240});
  lblInfo[1].Create(loading, {600, 1680, 4935, 615}, kConnecting, infoFont_.get(), kInfoColor);
  DL1.Create(loading, 0, 0);

  HWND update = picUpdate.hwnd();
  pbUpdate.Create(update, {240, 1360, 5415, 255});
  pbUpdate.SetValue(-1);
  ucFfUpdate.Create(update, {240, 1680, 240, 240});
  lblInfo[2].Create(update, {600, 1680, 4935, 735}, kConnecting, infoFont_.get(), kInfoColor);

  HWND finished = picFinished.hwnd();
  lblInfo[3].Create(finished, {120, 120, 5655, 255}, kFinishedHeading, boldFont_.get());
  lblUpdateMessage.Create(finished, {240, 480, 5415, 2295}, "", normal);

  tmrDownloadUpdates.Init(form, kTmrDownloadUpdates, 1000);
  tmrSearchPBAR.Init(form, kTmrSearchPBAR, 10);
  tmrCopyFileandResume.Init(form, kTmrCopyFileandResume, 100);
  tmrNextUpdate.Init(form, kTmrNextUpdate, 100);
  tmrDownloadUpdates.Start();
}

// ---- handlers -------------------------------------------------------------------------------

void frmMain1::frmMain1_Load() {
  if (AddSystemMenuItem(kSystemMenuCaption, hwnd(), kSystemMenuPosition, kSystemMenuByPosition))
    HookWindow(hwnd());
  pbLoad.SetColor(kBarColor);
  pbUpdate.SetColor(kBarColor);
  MarqueePosition = 1;
  tmrSearchPBAR.Start();
  lblUpdateStatus.SetCaption(kStatusFetchingList);
  ucFfWait.PlayWait();
  settings = LoadSettings();
  DeleteFileA(TempListFile().c_str());  // a missing file is no error
}

void frmMain1::frmMain1_Unload() {
  UnhookWindow(hwnd());
  endProgram_();
}

void frmMain1::tmrDownloadUpdates_Timer() {
  CurrentPhase = PhaseUpdateList;
  DL1.Download(UpdateListUrl(settings), TempListFile());
  tmrDownloadUpdates.Stop();
}

void frmMain1::tmrSearchPBAR_Timer() {
  ++MarqueePosition;
  if (MarqueePosition > pbLoad.Max()) MarqueePosition = pbLoad.Min();
  pbLoad.SetValue(MarqueePosition);
}

void frmMain1::DL1_Progress(int32_t DownLoadedBytes, int32_t TotalBytes, const std::string&) {
  if (DownLoadedBytes <= 0) return;
  const std::string bytes =
      "Skinuto: " + std::to_string(DownLoadedBytes) + " od " + std::to_string(TotalBytes) + ".";
  if (CurrentPhase == PhaseUpdateList) {
    lblInfo[1].SetCaption("Skidam Updates...\r\n" + bytes);
    return;
  }
  if (const auto percent = DownloadPercent(DownLoadedBytes, TotalBytes))
    pbUpdate.SetValue(*percent);
  lblInfo[2].SetCaption("Skidam Updates... " + std::to_string(FileNumber) + " od " +
                        std::to_string(SelectedCount) + " files.\r\n" + bytes);
}

void frmMain1::DL1_Completed(int32_t, const std::string&) {
  switch (CurrentPhase) {
    case PhaseUpdateList:
      ReadUpdateList();
      break;
    case PhaseInstall:
      // The installation of the downloaded item is not built yet.
      break;
    case PhaseFinished:
      ShowFinishPage(FinishOutcome::FinishInstalled);
      break;
    case PhaseNone:
      break;
  }
}

void frmMain1::EnterChoosing() {
  ucFfWait.StopWait();
  picLoading.SetVisible(false);
  lvData.SetVisible(true);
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
  if (CurrentPhase == PhaseFinished) {
    endProgram_();
    return;
  }
  if (CurrentPhase != PhaseUpdateList) return;
  const int ticked = CheckedRows();
  if (ticked == 0) {
    // Nothing was asked for, so nothing is left to do.
    CurrentPhase = PhaseFinished;
    lvData.SetVisible(false);
    ShowFinishPage(FinishOutcome::FinishInstalled);
    return;
  }
  CurrentPhase = PhaseInstall;
  ucFfUpdate.PlayWait();
  lvData.SetVisible(false);
  picLoading.SetVisible(false);
  picUpdate.SetVisible(true);
  cmdNext.SetEnabled(false);
  FileNumber = 0;
  RemainingCount = 0;
  SelectedCount = static_cast<int16_t>(ticked);
  lblUpdateStatus.SetCaption(kStatusInstalling);
  DownloadUpdates();
}

void frmMain1::DownloadUpdates() {
  // The installation of the ticked rows is not built yet; the download page stays as it is.
}

void frmMain1::cmdCancel_Click() {
  const bool installing = picUpdate.Visible();
  const std::string text =
      std::string(kCancelQuestion) + (installing ? kCancelDuringInstall : kCancelLater);
  const UINT style = MB_YESNO | MB_DEFBUTTON2 | MB_SYSTEMMODAL |
                     (installing ? MB_ICONEXCLAMATION : MB_ICONQUESTION);
  if (platform::ShowMessageBox(hwnd(), text, kCancelTitle, style) == IDYES) endProgram_();
}

void frmMain1::ShowFinishPage(FinishOutcome outcome) {
  if (outcome == FinishOutcome::FinishInstalled) {
    if (IsPlaceholderMessage(lblUpdateMessage.Caption()))
      lblUpdateMessage.SetCaption(DefaultInstalledMessage());
    picUpdate.SetVisible(false);
    picFinished.SetVisible(true);
    cmdCancel.SetEnabled(false);
    cmdNext.SetCaption(kClose);
    lblUpdateStatus.SetCaption(kInstalledStatus);
    cmdNext.SetEnabled(true);
    return;
  }
  const FinishTexts& texts = outcome == FinishOutcome::FinishNoUpdates ? kNoUpdates : kServerNotFound;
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
  DeleteFileA(TempListFile().c_str());
}

// ---- window plumbing ------------------------------------------------------------------------

void frmMain1::PaintHeader(HDC dc) {
  RECT band{Px(kShpBack.left), Px(kShpBack.top), Px(kShpBack.left + kShpBack.width),
            Px(kShpBack.top + kShpBack.height)};
  FillRect(dc, &band, GetSysColorBrush(COLOR_WINDOW));
  for (const Place& line : {kLine1, kLine2}) {
    RECT r{Px(line.left), Px(line.top), Px(line.left + line.width), Px(line.top + line.height)};
    DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
  }
}

LRESULT frmMain1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintWindow(hwnd(), [this](HDC dc) { PaintHeader(dc); });
      return 0;
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(
          Label::ColorFor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case kCmdNext: cmdNext_Click(); return 0;
          case kCmdCancel: cmdCancel_Click(); return 0;
        }
      }
      break;
    case WM_TIMER:
      switch (wParam) {
        case kTmrDownloadUpdates: tmrDownloadUpdates_Timer(); return 0;
        case kTmrSearchPBAR: tmrSearchPBAR_Timer(); return 0;
      }
      break;
    case WM_CLOSE:
      frmMain1_Unload();
      return 0;
    case WM_DESTROY:
      for (Timer* timer : {&tmrDownloadUpdates, &tmrSearchPBAR, &tmrCopyFileandResume, &tmrNextUpdate})
        timer->Stop();
      break;
  }
  return platform::Window::HandleMessage(message, wParam, lParam);
}

}  // namespace updater
