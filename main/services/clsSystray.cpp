#include "main/services/clsSystray.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/CaughtExceptions.h"

namespace sarvinel {
namespace {

static_assert(sizeof(wchar_t) == sizeof(WCHAR), "texts go to the shell as UTF-16 units");

constexpr UINT kCallbackMessage = WM_MOUSEMOVE;
constexpr UINT kNotifyIconVersion = NOTIFYICON_VERSION;  // 3
constexpr UINT kBalloonStyleNoSound = NIIF_NOSOUND;      // 16
constexpr int32_t kHighestBalloonIcon = NIIF_ERROR;      // 3
constexpr std::string_view kTrayMenu = "mnuTray";
constexpr std::string_view kDefaultItem = "mnuDefault";

// A text into a field of N units: at most N-1 units, then a terminating zero. What lies beyond
// that zero stays as it was.
template <size_t N>
void CopyToField(std::wstring_view text, WCHAR (&field)[N]) {
  const size_t count = std::min(text.size(), N - 1);
  std::copy_n(text.data(), count, field);
  field[count] = 0;
}

bool IsBlank(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L' '; });
}

// Handlers are copied before the call, so one that replaces itself does not pull the ground
// from under its own feet.
void Raise(const std::function<void(int16_t&)>& event, int16_t& Button) {
  if (auto handler = event) handler(Button);
}
void RaiseWithButton(const std::function<void(int16_t&)>& event, int16_t button) {
  Raise(event, button);
}
void Raise(const std::function<void()>& event) {
  if (auto handler = event) handler();
}

}  // namespace

BOOL CallShellNotifyIcon(DWORD message, const NOTIFYICONDATAW& record) {
  return Shell_NotifyIconW(message, const_cast<NOTIFYICONDATAW*>(&record));
}

clsSystray::clsSystray(ShellNotifyIconFunction shell) : shell_(std::move(shell)) {
  record_.cbSize = kRecordSize;
  record_.uCallbackMessage = kCallbackMessage;
}

clsSystray::~clsSystray() {
  // Unlike an explicit removal, going away also takes the icon of a disabled object along: an
  // icon whose object is gone could never be removed any more.
  if (isIconInTray_) Send(NIM_DELETE);
  if (myForm_) myForm_->DetachMouseMoveSink(this);
}

std::string clsSystray::ErrorText(int32_t code) {
  static constexpr struct {
    int32_t code;
    const char* text;
  } kTexts[] = {
      {kSuccess, "Success :-)"},
      {kNoTrayMenu, "No suitable Menu found."},
      {kTrayMenuVisible, "Menu is suitable but not hidden."},
      {kNoDefaultItem, "No default Menu Item found; bold font was not applied."},
      {kNotAForm, "This is not a Form."},
      {kNoOwner, "Try-Icon has no Parent Form."},
      {kNoIcon, "You must suppy an Icon."},
      {kIconNotShown, "No Tray-Icon was loaded."},
      {kDisabled, "The Tray-Icon is disabled."},
      {kIconAlreadyShown, "Tray-Icon was already loaded."},
      {kBadBalloonStyle, "Balloon Icon identifier illegal."},
      {kBlankText, "Balloon Text was missing."},
  };
  for (const auto& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return "";
}

int32_t clsSystray::SetOwner(TrayOwner* Frm) {
  if (!Frm) return Result(kNotAForm);
  if (Frm != myForm_) {
    if (myForm_) myForm_->DetachMouseMoveSink(this);
    myForm_ = Frm;
    myForm_->AttachMouseMoveSink(this);
  }
  record_.hWnd = Frm->TrayOwnerWindow();
  record_.hIcon = Frm->TrayOwnerIcon();
  return Result(kSuccess);
}

int32_t clsSystray::AddIconToTray(HICON hIcon, std::wstring_view Tooltiptext, bool Enable) {
  if (!myForm_) return Result(kNoOwner);
  if (!hIcon) return Result(kNoIcon);
  if (isIconInTray_) return Result(kIconAlreadyShown);

  int32_t warning = kSuccess;
  if (!myForm_->HasMenu(kTrayMenu)) {
    warning = kNoTrayMenu;
  } else if (myForm_->IsMenuVisible(kTrayMenu)) {
    warning = kTrayMenuVisible;
  } else if (!myForm_->HasMenu(kDefaultItem)) {
    warning = kNoDefaultItem;
  }

  isIconInTray_ = true;
  record_.hIcon = hIcon;
  Send(NIM_ADD);
  record_.uVersion = kNotifyIconVersion;
  Send(NIM_SETVERSION);
  Tooltip(Tooltiptext);
  const bool tooltipRefused = lastErrorNumber_ == kBlankText;
  enabled_ = Enable;
  return Result(tooltipRefused ? kBlankText : warning);
}

int32_t clsSystray::RemoveIconFromTray() {
  if (const int32_t refusal = ShownAndEnabled()) return Result(refusal);
  Send(NIM_DELETE);
  isIconInTray_ = false;
  return Result(kSuccess);
}

int32_t clsSystray::ShowBalloon(std::wstring_view Message, std::wstring_view Title, int32_t Style,
                                int32_t TimeOut) {
  if (const int32_t refusal = ShownAndEnabled()) return Result(refusal);
  const int32_t icon = Style & ~static_cast<int32_t>(kBalloonStyleNoSound);
  if (icon < 0 || icon > kHighestBalloonIcon) return Result(kBadBalloonStyle);
  if (Message.empty()) {
    ClearBalloon();
  } else {
    record_.uFlags = NIF_INFO;
    CopyToField(Message, record_.szInfo);
    CopyToField(Title, record_.szInfoTitle);
    record_.uTimeout = static_cast<UINT>(TimeOut);
    record_.dwInfoFlags = static_cast<DWORD>(Style);
    UpdateTrayIcon();
  }
  return Result(kSuccess);
}

int32_t clsSystray::HideBalloon() {
  if (const int32_t refusal = ShownAndEnabled()) return Result(refusal);
  ClearBalloon();
  return Result(kSuccess);
}

void clsSystray::Tooltip(std::wstring_view Text) {
  if (IsBlank(Text)) {
    Result(kBlankText);
    return;
  }
  tooltip_ = Text;
  CopyToField(Text, record_.szTip);
  // Without an icon the text waits in the record and goes out with the add.
  UpdateTrayIcon();
  Result(kSuccess);
}

void clsSystray::Icon(HICON hIcon) {
  record_.hIcon = hIcon;
  UpdateTrayIcon();
  Result(kSuccess);
}

void clsSystray::Enabled(bool nuEnabled) {
  // Clearing the balloon counts as done while still enabled; without an icon there is none.
  if (!nuEnabled && isIconInTray_) ClearBalloon();
  enabled_ = nuEnabled;
  Result(kSuccess);
}

int32_t clsSystray::ShownAndEnabled() const {
  if (!isIconInTray_) return kIconNotShown;
  if (!enabled_) return kDisabled;
  return kSuccess;
}

// Emptying a field zeroes its first unit only; the timeout stays as the last balloon left it.
void clsSystray::ClearBalloon() {
  record_.uFlags = NIF_INFO;
  record_.szInfo[0] = 0;
  record_.szInfoTitle[0] = 0;
  record_.dwInfoFlags = 0;
  UpdateTrayIcon();
}

// Flags only ever widen here, so once a balloon request has set NIF_INFO every later request
// carries the balloon fields as they stand.
void clsSystray::UpdateTrayIcon() {
  record_.uFlags |= NIF_MESSAGE | NIF_ICON | NIF_TIP;
  // The shell refuses a change to an icon it does not show, and asking it costs a message to
  // another process: a recording's every title would ask while the window is not in the tray.
  if (isIconInTray_) Send(NIM_MODIFY);
}

// The shell's answers change nothing here: a refused request leaves the object as it would be.
// A refused icon is still reported, for a window hidden in the tray has no other way back.
void clsSystray::Send(DWORD message) {
  if (shell_ && !shell_(message, record_) && message == NIM_ADD)
    platform::ReportFailure("adding the tray icon");
}

void clsSystray::OwnerMouseMove(int16_t& Button, int16_t /*Shift*/, double X, double /*Y*/) {
  if (!enabled_ || !myForm_) return;
  // A real mouse move over the owner at one of these positions reads the same; there is no
  // telling them apart.
  const double position = myForm_->ScaleXToPixels(X);
  if (!(position >= 0 && position <= 0xFFFF) || position != std::trunc(position)) return;
  switch (static_cast<UINT>(position)) {
    case WM_MOUSEMOVE:
      Raise(Events.MouseMove, Button);
      break;
    case WM_LBUTTONDOWN:
      RaiseWithButton(Events.MouseDown, 1);
      break;
    case WM_LBUTTONUP:
      RaiseWithButton(Events.MouseUp, 1);
      break;
    case WM_LBUTTONDBLCLK:
      RaiseWithButton(Events.DoubleClick, 1);
      break;
    case WM_RBUTTONDOWN:
      RaiseWithButton(Events.MouseDown, 2);
      break;
    case WM_RBUTTONUP:
      RaiseWithButton(Events.MouseUp, 2);
      PopUpTrayMenu();
      break;
    case WM_RBUTTONDBLCLK:
      RaiseWithButton(Events.DoubleClick, 2);
      break;
    case NIN_BALLOONSHOW:
      Raise(Events.BalloonShow);
      break;
    case NIN_BALLOONHIDE:
      Raise(Events.BalloonHide);
      break;
    case NIN_BALLOONTIMEOUT:
      Raise(Events.BalloonTimeout);
      break;
    case NIN_BALLOONUSERCLICK:
      Raise(Events.BalloonClicked);
      break;
    default:
      break;
  }
}

void clsSystray::PopUpTrayMenu() {
  if (!myForm_ || !myForm_->HasMenu(kTrayMenu) || myForm_->IsMenuVisible(kTrayMenu)) return;
  myForm_->PopupMenu(kTrayMenu, myForm_->HasMenu(kDefaultItem) ? kDefaultItem : "");
}

}  // namespace sarvinel
