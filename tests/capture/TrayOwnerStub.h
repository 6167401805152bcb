#pragma once
// A tray icon for the main window in tests: the owner gives only the window and an icon, and
// the shell is a recorder, so that what the window asks of the tray can be read back.
#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "main/services/clsSystray.h"
#include "main/windows/frmMain.h"

namespace testsupport {

class TrayOwnerStub : public sarvinel::TrayOwner {
 public:
  explicit TrayOwnerStub(HWND window) : window_(window) {}
  HWND TrayOwnerWindow() const override { return window_; }
  HICON TrayOwnerIcon() const override { return LoadIconA(nullptr, IDI_APPLICATION); }
  bool HasMenu(std::string_view) const override { return false; }
  bool IsMenuVisible(std::string_view) const override { return false; }
  void PopupMenu(std::string_view, std::string_view) override {}
  double ScaleXToPixels(double x) const override { return x; }
  void AttachMouseMoveSink(sarvinel::TrayMouseMoveSink*) override {}
  void DetachMouseMoveSink(sarvinel::TrayMouseMoveSink*) override {}

 private:
  HWND window_;
};

// Puts a tray icon with a recording shell into `window.session.Systray` and takes it away again
// before the owner and the record go. `balloons` gets every balloon request sent (shown or
// hidden).
class RecordedTray {
 public:
  explicit RecordedTray(sarvinel::frmMain& window) : window_(window), owner_(window.hWnd()) {
    window_.session.Systray = std::make_unique<sarvinel::clsSystray>(
        [this](DWORD message, const NOTIFYICONDATAW& record) {
          if (message == NIM_MODIFY && (record.uFlags & NIF_INFO)) balloons.push_back(record);
          return TRUE;
        });
    window_.session.Systray->SetOwner(&owner_);
    // Shown, with the warning that the owner has no tray menu.
    window_.session.Systray->AddIconToTray(owner_.TrayOwnerIcon(), L"tip", true);
  }
  ~RecordedTray() { window_.session.Systray.reset(); }
  RecordedTray(const RecordedTray&) = delete;
  RecordedTray& operator=(const RecordedTray&) = delete;

  sarvinel::clsSystray& tray() { return *window_.session.Systray; }

  std::vector<NOTIFYICONDATAW> balloons;

 private:
  sarvinel::frmMain& window_;
  TrayOwnerStub owner_;
};

}  // namespace testsupport
