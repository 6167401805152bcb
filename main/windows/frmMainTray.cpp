// The window in the shell's notification area: hiding there when the system minimises it, coming
// back, the tray menu's own items and the mail to the maker; and the window as the owner of its
// tray icon. The session keeps recording meanwhile; its title balloons and tooltips go to the
// icon.
#include <windows.h>

#include <string>

#include "main/windows/frmMain.h"
#include "main/windows/frmMainDesign.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/ShellOpen.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/Version.h"

namespace sarvinel {
namespace {

using frmMainDesign::kProductName;

// While the window is in the tray the activity timer ticks once, which takes the balloon away.
constexpr int32_t kTrayIntervalMs = 2500;
constexpr int32_t kBalloonInformation = 1;  // the information icon, with the balloon's sound
constexpr int32_t kBalloonTimeOutMs = 2000;

constexpr DWORD kUserNameBufferChars = 128;
// The blank in front of "&body=" ends the subject; nothing in the link is percent-encoded.
constexpr char kMailBody[] = " &body=Hi Ezrin,   [your message]   Best regards from ";
constexpr intptr_t kHighestShellFailure = 32;
constexpr char kCannotSendMail[] = "Cannot send Mail from this System.";
constexpr char kMailDisabled[] = "Mail disabled/not installed";

}  // namespace

std::string MailSubject(const platform::VersionNumbers& version) {
  return std::string(kProductName) + " Version " + std::to_string(version.major) + "." +
         std::to_string(version.minor) + "." + std::to_string(version.revision);
}

std::string BareUserName(std::string_view buffer, DWORD size) {
  if (size == 0 || size > buffer.size()) return {};
  const size_t length = buffer[size - 1] == '\0' ? size - 1 : size;
  return std::string(buffer.substr(0, length));
}

void frmMain::ConnectTrayHandlers() {
  mnuDefault.Click = [this] { mnuDefault_Click(); };
  mnuSuppBalloons.Click = [this] { mnuSuppBalloons_Click(); };
  mnuEnaBallons.Click = [this] { mnuEnaBallons_Click(); };
  mnuExit.Click = [this] { mnuExit_Click(); };
  mnuSendMail.Click = [this] { mnuSendMail_Click(); };
}

void frmMain::Form_Resize() { frmMain_Resize(); }

void frmMain::frmMain_Resize() {
  if (WindowState() != platform::WindowState::Minimized) {
    SetAnimationInterval(frmMainDesign::tmrAnim.interval);
    return;
  }
  Hide();
  // What has queued up (socket, timer and tray notices) runs before the icon appears.
  platform::PumpPendingMessages();
  if (!Loaded() || !session.Systray) return;  // closed meanwhile
  const std::wstring product = platform::ToWide(kProductName);
  session.Systray->AddIconToTray(Icon(), product + L" / " + platform::ToWide(lbSong.Caption()),
                                 true);
  if (session.balloonsEnabled) {
    session.Systray->ShowBalloon(product, product, kBalloonInformation, kBalloonTimeOutMs);
  }
  SetAnimationInterval(kTrayIntervalMs);
}

void frmMain::Systray_DoubleClick(int16_t& Button) {
  (void)Button;  // either button
  // The resize that restoring brings sets the activity timer's pace again.
  SetWindowState(platform::WindowState::Normal);
  if (session.Systray) session.Systray->RemoveIconFromTray();
  Show();
}

void frmMain::mnuDefault_Click() {
  int16_t button = platform::kLeftButton;
  Systray_DoubleClick(button);
}

// The two switches are the only code that sets their checks, so the checks show the last choice.
void frmMain::mnuEnaBallons_Click() {
  session.balloonsEnabled = true;
  mnuSuppBalloons.SetChecked(false);
  mnuEnaBallons.SetChecked(true);
}

void frmMain::mnuSuppBalloons_Click() {
  session.balloonsEnabled = false;
  mnuSuppBalloons.SetChecked(true);
  mnuEnaBallons.SetChecked(false);
}

void frmMain::mnuExit_Click() { Unload(); }

void frmMain::mnuSendMail_Click() {
  SendMeMail(hWnd(), MailSubject(platform::ProgramVersion().value_or(platform::VersionNumbers{})));
}

void frmMain::SendMeMail(HWND FromhWnd, const std::string& Subject) {
  std::string buffer(kUserNameBufferChars, '\0');
  DWORD size = kUserNameBufferChars;
  // A name that cannot be read, or does not fit, leaves the greeting without one.
  const std::string user =
      GetUserNameA(buffer.data(), &size) ? BareUserName(buffer, size) : std::string();

  platform::ShellOpenRequest mail;
  mail.owner = FromhWnd;
  mail.file =
      "mailto:" + makerAddresses.SupportMailAddress + "?subject=" + Subject + kMailBody + user;
  mail.folder = platform::ProgramFolder();
  mail.show = SW_SHOWNORMAL;
  if (platform::ShellOpen(mail) <= kHighestShellFailure) {
    platform::ShowMessageBox(FromhWnd, kCannotSendMail, kMailDisabled, MB_OK | MB_ICONEXCLAMATION);
  }
}

// ---- the window as the tray icon's owner --------------------------------------------------

HWND frmMain::TrayOwnerWindow() const { return hWnd(); }
HICON frmMain::TrayOwnerIcon() const { return Icon(); }

bool frmMain::HasMenu(std::string_view name) const {
  return const_cast<frmMain*>(this)->FindMenu(std::string(name)) != nullptr;
}

bool frmMain::IsMenuVisible(std::string_view name) const {
  const platform::MenuItem* menu = const_cast<frmMain*>(this)->FindMenu(std::string(name));
  return menu && menu->Visible();
}

void frmMain::PopupMenu(std::string_view menu, std::string_view defaultItem) {
  platform::MenuItem* shown = FindMenu(std::string(menu));
  if (!shown) return;
  const platform::MenuItem* bold =
      defaultItem.empty() ? nullptr : FindMenu(std::string(defaultItem));
  Form::PopupMenu(*shown, bold);
}

double frmMain::ScaleXToPixels(double x) const { return x; }

void frmMain::AttachMouseMoveSink(TrayMouseMoveSink* sink) { traySink_ = sink; }

void frmMain::DetachMouseMoveSink(TrayMouseMoveSink* sink) {
  if (traySink_ == sink) traySink_ = nullptr;
}

void frmMain::Form_MouseMove(int button, int shift, int x, int y) {
  // The window measures its own drawing in pixels; the shell's tray notices ride in x.
  if (!traySink_) return;
  int16_t buttonValue = static_cast<int16_t>(button);
  traySink_->OwnerMouseMove(buttonValue, static_cast<int16_t>(shift),
                            x / static_cast<double>(platform::kTwipsPerPixel),
                            y / static_cast<double>(platform::kTwipsPerPixel));
}

}  // namespace sarvinel
