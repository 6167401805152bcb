#pragma once
// One icon of one owner window in the shell's notification area: its tooltip, its balloon
// notice, and the shell's notifications about it turned into events. Every operation leaves a
// result code (0 success, negative errors, positive warnings) kept as the last error.
#include <windows.h>
// The shell's declarations need windows.h before them.
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "main/services/TrayOwner.h"

namespace sarvinel {

// Raised synchronously from inside the owner's message handling. `Button` is 1 for the left and
// 2 for the right mouse button; `MouseMove` passes on the owner's own button value.
struct clsSystrayEvents {
  std::function<void(int16_t& Button)> MouseMove;
  std::function<void(int16_t& Button)> DoubleClick;
  std::function<void(int16_t& Button)> MouseDown;
  std::function<void(int16_t& Button)> MouseUp;
  std::function<void()> BalloonTimeout;
  std::function<void()> BalloonClicked;
  std::function<void()> BalloonShow;
  std::function<void()> BalloonHide;
};

// The one way to the shell; a test puts its own in place to read the records sent.
using ShellNotifyIconFunction = std::function<BOOL(DWORD message, const NOTIFYICONDATAW& record)>;
BOOL CallShellNotifyIcon(DWORD message, const NOTIFYICONDATAW& record);

class clsSystray : private TrayMouseMoveSink {
 public:
  static constexpr int32_t kSuccess = 0;
  static constexpr int32_t kNoTrayMenu = 4;
  static constexpr int32_t kTrayMenuVisible = 5;
  static constexpr int32_t kNoDefaultItem = 6;
  static constexpr int32_t kNotAForm = -1;
  static constexpr int32_t kNoOwner = -2;
  static constexpr int32_t kNoIcon = -3;
  static constexpr int32_t kIconNotShown = -7;
  static constexpr int32_t kDisabled = -8;
  static constexpr int32_t kIconAlreadyShown = -9;
  static constexpr int32_t kBadBalloonStyle = -10;
  static constexpr int32_t kBlankText = -11;

  // The size of the record handed to the shell: the layout whose last field is the balloon
  // flags, without item identifier and balloon icon.
  static constexpr DWORD kRecordSize = NOTIFYICONDATAW_V2_SIZE;

  explicit clsSystray(ShellNotifyIconFunction shell = CallShellNotifyIcon);
  ~clsSystray();
  clsSystray(const clsSystray&) = delete;
  clsSystray& operator=(const clsSystray&) = delete;

  // Binds the owner, its window and its icon; nullptr is not a form (-1, nothing changes). The
  // owner must outlive this object.
  int32_t SetOwner(TrayOwner* Frm);
  int32_t AddIconToTray(HICON hIcon, std::wstring_view Tooltiptext, bool Enable);
  int32_t RemoveIconFromTray();
  int32_t ShowBalloon(std::wstring_view Message, std::wstring_view Title, int32_t Style,
                      int32_t TimeOut);
  int32_t HideBalloon();

  const std::wstring& Tooltip() const { return tooltip_; }
  void Tooltip(std::wstring_view Text);
  void Icon(HICON hIcon);
  bool Enabled() const { return enabled_; }
  void Enabled(bool nuEnabled);
  bool IsIconInTray() const { return isIconInTray_; }
  int32_t LastErrorNumber() const { return lastErrorNumber_; }
  std::string LastErrorText() const { return ErrorText(lastErrorNumber_); }

  // The fixed English text of a result code; empty for a code the class never gives.
  static std::string ErrorText(int32_t code);

  clsSystrayEvents Events;

 private:
  void OwnerMouseMove(int16_t& Button, int16_t Shift, double X, double Y) override;
  void PopUpTrayMenu();
  void ClearBalloon();
  void UpdateTrayIcon();
  void Send(DWORD message);
  int32_t Result(int32_t code) { return lastErrorNumber_ = code; }
  // Shown-and-enabled check of removal and balloon requests: 0 when they may go on.
  int32_t ShownAndEnabled() const;

  ShellNotifyIconFunction shell_;
  TrayOwner* myForm_ = nullptr;
  NOTIFYICONDATAW record_{};
  bool isIconInTray_ = false;
  bool enabled_ = false;
  std::wstring tooltip_;
  int32_t lastErrorNumber_ = 0;
};

}  // namespace sarvinel
