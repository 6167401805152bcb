/*
 * Turns a FormDesign into a top-level window and routes its messages into the Form_* events that a
 * derived form overrides. Load registers the class and creates the window, still hidden, from the
 * design's sizes in twips, then runs CreateControls and Form_Load in that order; Show loads the
 * form when needed. Unload asks Form_QueryUnload and then Form_Unload before destroying the
 * window, and WM_CLOSE takes the same path. All forms share two pieces of state: the last
 * activated form, which keeps Form_Activate from repeating, and a replaceable answerer that
 * PopupMenu asks instead of showing a real menu.
 */
#include "platform/Form.h"

#include <windowsx.h>

#include "platform/MessagePump.h"

namespace platform {

namespace {

// Load registers this name and FromHandle compares against the same name spelled in wide
// characters, so the two must stay equal.
constexpr char kFormClass[] = "PlatformForm";

// A function-local static exists before any form pops up a menu. While it holds a callable,
// PopupMenu asks it and no real menu is shown.
PopupMenuAnswerer& PopupAnswerer() {
  static PopupMenuAnswerer answerer;
  return answerer;
}

// The form that was activated last; Form_Activate comes only when another form takes over.
Form* activeForm = nullptr;

}  // namespace

// Passing an empty answerer brings back the real menu loop.
void SetPopupMenuAnswererForTesting(PopupMenuAnswerer answerer) {
  PopupAnswerer() = std::move(answerer);
}

Form::Form(FormDesign design) : Container(design.backColor), design_(std::move(design)) {}

Form::~Form() {
  // The window goes while this class still answers its messages.
  Destroy();
}

// The class name is checked before the cast because a foreign window's user data is not a Window
// pointer. A class name longer than the buffer is cut and then fails the comparison.
Form* Form::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  wchar_t className[32] = {};
  // Only our own forms keep a Form in their user data.
  if (!GetClassNameW(hwnd, className, 32) || lstrcmpW(className, L"PlatformForm") != 0) {
    return nullptr;
  }
  return dynamic_cast<Form*>(reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
}

bool Form::Load() {
  if (Loaded()) return true;
  RegisterWindowClass(kFormClass);
  // Without a border the window is a popup with no caption. The minimise box appears only when
  // minButton is set.
  DWORD style = WS_CLIPCHILDREN | WS_SYSMENU | (design_.minButton ? WS_MINIMIZEBOX : 0) |
                (design_.border ? WS_CAPTION : WS_POPUP);
  if (!design_.border && design_.dialogFrame) style |= WS_DLGFRAME;
  // A tool window stays out of the taskbar.
  const DWORD exStyle = design_.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  const int width = TwipsToPixels(design_.width);
  const int height = TwipsToPixels(design_.height);
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
  // The outer rectangle is centred in pixels: a 1920-pixel screen and an 800-pixel width give x =
  // 560. Otherwise the system chooses the place.
  if (design_.centred) {
    x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  // When creation fails the form stays unloaded, and neither the controls nor Form_Load run.
  if (!Create(kFormClass, design_.caption.c_str(), style, exStyle, x, y, width, height, nullptr)) {
    return false;
  }
  SetIcon(design_.icon);
  CreateControls();
  Form_Load();
  // Resize events start only after Form_Load, so sizing during creation and loading raises no
  // Form_Resize. If Form_Load unloaded the form, this stays false and false is returned.
  resizeEvents_ = Loaded();
  return Loaded();
}

void Form::Show() {
  if (!Load()) return;
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void Form::Hide() {
  if (Loaded()) ShowWindow(hwnd(), SW_HIDE);
}

bool Form::IsVisible() const { return Loaded() && IsWindowVisible(hwnd()); }

bool Form::Unload(UnloadMode mode) {
  if (!Loaded()) return true;
  if (unloading_) return false;  // a handler of this unloading asked again
  unloading_ = true;
  bool cancel = false;
  // Form_Unload runs only when QueryUnload let the close go on; a cancel from either handler keeps
  // the window.
  Form_QueryUnload(cancel, mode);
  if (!cancel) Form_Unload(cancel);
  // The flag is cleared before the result is acted on, so a cancelled unload can be asked for
  // again later.
  unloading_ = false;
  if (cancel) return false;
  Destroy();
  return true;
}

void Form::SetCaption(const std::string& caption) {
  design_.caption = caption;
  if (Loaded()) SetWindowTextA(hwnd(), caption.c_str());
}

void Form::SetIcon(HICON icon) {
  design_.icon = icon;
  if (!Loaded()) return;
  SendMessageA(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

namespace {
RECT OuterRect(HWND hwnd) {
  RECT r{};
  if (hwnd) GetWindowRect(hwnd, &r);
  return r;
}
RECT InnerRect(HWND hwnd) {
  RECT r{};
  if (hwnd) GetClientRect(hwnd, &r);
  return r;
}
}  // namespace

// Left and Top read the window rectangle, which is all zeros for an unloaded form, so they return
// 0 then. Width and Height fall back to the design's sizes instead.
int Form::Left() const { return PixelsToTwips(OuterRect(hwnd()).left); }
int Form::Top() const { return PixelsToTwips(OuterRect(hwnd()).top); }
int Form::Width() const {
  const RECT r = OuterRect(hwnd());
  return Loaded() ? PixelsToTwips(r.right - r.left) : design_.width;
}
int Form::Height() const {
  const RECT r = OuterRect(hwnd());
  return Loaded() ? PixelsToTwips(r.bottom - r.top) : design_.height;
}
// These return pixels, not twips, and 0 before the form is loaded.
int Form::ScaleWidth() const { return InnerRect(hwnd()).right; }
int Form::ScaleHeight() const { return InnerRect(hwnd()).bottom; }

// Only the place changes, and nothing is kept for a form that is not loaded yet.
void Form::Move(int left, int top) {
  if (Loaded()) {
    SetWindowPos(hwnd(), nullptr, TwipsToPixels(left), TwipsToPixels(top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The size is kept in the design even before loading, so a later Load makes the window at this
// size. The place is not kept.
void Form::Move(int left, int top, int width, int height) {
  design_.width = width;
  design_.height = height;
  if (Loaded()) {
    SetWindowPos(hwnd(), nullptr, TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form::DragWithMouse() {
  // Without the button down there is nothing to follow, and Wine's move loop would wait for a
  // release that never comes.
  if (!Loaded() || GetKeyState(VK_LBUTTON) >= 0) return;
  // A control under the mouse holds the capture since the press; the move loop needs it.
  ReleaseCapture();
  // The press is sent as if it were on the title bar, which starts the system's move loop.
  SendMessageA(hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

platform::WindowState Form::WindowState() const {
  // An unloaded form reports Normal.
  if (Loaded() && IsIconic(hwnd())) return platform::WindowState::Minimized;
  if (Loaded() && IsZoomed(hwnd())) return platform::WindowState::Maximized;
  return platform::WindowState::Normal;
}

void Form::SetWindowState(platform::WindowState state) {
  if (!Loaded()) return;
  switch (state) {
    case platform::WindowState::Minimized:
      ShowWindow(hwnd(), SW_MINIMIZE);
      break;
    case platform::WindowState::Maximized:
      ShowWindow(hwnd(), SW_MAXIMIZE);
      break;
    // Normal, and any other value, restore the window.
    default:
      ShowWindow(hwnd(), SW_RESTORE);
      break;
  }
}

// Menus are searched in the order menus_ holds them, and the first match wins.
MenuItem* Form::FindMenu(const std::string& name) {
  for (MenuItem* menu : menus_) {
    if (MenuItem* found = menu->Find(name)) return found;
  }
  return nullptr;
}

bool Form::PopupMenu(MenuItem& menu, const MenuItem* defaultItem) {
  if (!Loaded()) return false;
  // The popup is built for this one call and destroyed through its owner.
  OwnedMenu popup = menu.BuildPopup(defaultItem);
  PopupMenuRequest request;
  request.owner = hwnd();
  request.menu = popup.get();
  request.source = &menu;
  request.defaultItem = defaultItem;
  GetCursorPos(&request.at);
  MenuItem* chosen = nullptr;
  // The answerer is copied before the call, so it may replace itself while answering.
  if (PopupMenuAnswerer answerer = PopupAnswerer()) {
    chosen = answerer(request);
  } else {
    // Without the owner in the foreground the menu would stay open after a click elsewhere.
    SetForegroundWindow(hwnd());
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it, and 0 when the
    // menu is dismissed. TPM_NONOTIFY keeps the menu's notifications away from the form.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, request.at.x,
                       request.at.y, 0, hwnd(), nullptr));
    PostMessageA(hwnd(), WM_NULL, 0, 0);
    if (command) chosen = menu.FindCommand(command);
  }
  popup.Close();  // before the handler, which may pop up another menu
  if (!chosen) return false;
  // Click is copied before the call, so a handler that replaces its own Click still runs to its
  // end.
  if (auto handler = chosen->Click) handler();
  return true;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Container messages are handled first; only what they leave goes on to the form's own cases.
  if (HandleContainerMessage(hwnd(), message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SETCURSOR:
      // While a busy pointer is in force, returning TRUE stops the default handling from resetting
      // the cursor.
      if (BusyPointer::Reapply()) return TRUE;
      break;
    case WM_CLOSE:
      // The close button and the system menu go through Unload instead of the default destroy.
      // Returning 0 keeps the window when a handler cancels.
      Unload(UnloadMode::ControlMenu);
      return 0;
    case WM_ACTIVATE:
      // Comparing with activeForm stops a form that regains activation from another program from
      // raising Form_Activate again.
      if (LOWORD(wParam) != WA_INACTIVE && activeForm != this) {
        activeForm = this;
        Form_Activate();
      }
      break;
    case WM_SHOWWINDOW:
      // A form shown again after hiding is activated anew.
      if (!wParam && activeForm == this) activeForm = nullptr;
      break;
    case WM_SIZE:
      if (resizeEvents_) Form_Resize();
      break;
    case WM_MOUSEMOVE: {
      // Each held button adds its value, so left and right together give kLeftButton |
      // kRightButton. Positions arrive as client pixels and are converted to twips.
      const int button = ((wParam & MK_LBUTTON) ? kLeftButton : 0) |
                         ((wParam & MK_RBUTTON) ? kRightButton : 0) |
                         ((wParam & MK_MBUTTON) ? kMiddleButton : 0);
      Form_MouseMove(button, ShiftState(), PixelsToTwips(GET_X_LPARAM(lParam)),
                     PixelsToTwips(GET_Y_LPARAM(lParam)));
      return 0;
    }
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void Form::OnDestroyed() {
  // A destroyed form must not remain the active form, or a form later loaded at the same address
  // would miss its first Form_Activate. Resize events stay off until a reload's Form_Load ends.
  if (activeForm == this) activeForm = nullptr;
  resizeEvents_ = false;
}

}  // namespace platform
