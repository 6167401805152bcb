#include "platform/Control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/CaughtExceptions.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"

namespace platform {

namespace {

constexpr char kPlainClass[] = "PlatformControl";

// The wrapper of each living control window. A window property, or the common controls'
// subclassing that keeps its data in one, asks the window system for it at every message; this
// lookup stays inside the program.
std::unordered_map<HWND, Control*>& ControlsByWindow() {
  static std::unordered_map<HWND, Control*> controls;
  return controls;
}

// The number of orders asked for inside hidden containers so far, which keeps them in turn, and
// of those not settled yet.
uint64_t zOrdersAsked = 0;
size_t zOrdersWaiting = 0;

bool IsMouseMessage(UINT message) {
  return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
}

enum FontPart : unsigned {
  kFontName = 1,
  kFontSize = 2,
  kFontBold = 4,
  kFontItalic = 8,
  kFontUnderline = 16,
};

HCURSOR programHandPointer = nullptr;

HCURSOR PointerCursor(MousePointer pointer) {
  switch (pointer) {
    case MousePointer::Arrow:
      return LoadCursor(nullptr, IDC_ARROW);
    case MousePointer::Hand:
      return programHandPointer ? programHandPointer : LoadCursor(nullptr, IDC_HAND);
    case MousePointer::Hourglass:
      return LoadCursor(nullptr, IDC_WAIT);
    default:
      return nullptr;
  }
}

}  // namespace

void InitCommonControlClasses() {
  static const bool done = [] {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)done;
}

void SetHandPointer(HCURSOR cursor) { programHandPointer = cursor; }

int ShiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= kAltMask;
  return shift;
}

// ---- Container ------------------------------------------------------------------------------

Container::~Container() {
  for (Graphic* graphic : graphics_) graphic->container_ = nullptr;
}

void Container::SetBackColor(Color color) {
  backColor_ = color;
  RedrawContainer();
}

void Container::SetPicture(platform::Picture picture) {
  picture_ = std::move(picture);
  RedrawContainer();
}

void Container::PaintBackground(HDC dc) const {
  RECT client{};
  GetClientRect(ContainerWindow(), &client);
  const OwnedBrush brush(CreateSolidBrush(ToColorRef(backColor_)));
  FillRect(dc, &client, brush.get());
  picture_.Draw(dc, 0, 0);
  for (const Graphic* graphic : graphics_) {
    if (graphic->Visible()) graphic->Draw(dc);
  }
}

void Container::PaintContainer(HDC dc) const { PaintBackground(dc); }

void Container::RedrawContainer() const {
  // Transparent children show the background too, so they are drawn again with it.
  if (HWND hwnd = ContainerWindow()) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

bool Container::HandleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;  // WM_PAINT draws everything at once
      return true;
    case WM_PAINT: {
      const PaintDC dc(hwnd);
      PaintContainer(dc.get());
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      PaintContainer(reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    case WM_NOTIFY: {
      // Only the notices that a control answers: finding the control costs a trip to the
      // window server on some systems, and a list sends several notices for every row.
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (notice->code != LVN_COLUMNCLICK) return false;
      if (Control* control = Control::FromHandle(notice->hwndFrom)) {
        return control->HandleReflected(message, wParam, lParam, result);
      }
      return false;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (Control* control = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
        return control->HandleReflected(message, wParam, lParam, result);
      }
      return false;
    default:
      return false;
  }
}

// ---- Control --------------------------------------------------------------------------------

// The window goes while every member that its last messages ask for still lives.
Control::~Control() { window_.Close(); }

Control* Control::FromHandle(HWND hwnd) {
  const auto& controls = ControlsByWindow();
  const auto found = controls.find(hwnd);
  return found == controls.end() ? nullptr : found->second;
}

bool Control::CreateWindowOf(Container& parent, const platform::Place& place, const char* className,
                             DWORD style, DWORD exStyle, const char* text) {
  if (window_) return true;
  InitCommonControlClasses();
  plain_ = className == nullptr;
  if (plain_) {
    RegisterWindowClassOnce(kPlainClass, DefWindowProcA);
    className = kPlainClass;
  }
  // The container's font, with the parts this control was given before.
  platform::Font font = parent.AmbientFont();
  if (fontPartsSet_ & kFontName) font.name = font_.name;
  if (fontPartsSet_ & kFontSize) font.size = font_.size;
  if (fontPartsSet_ & kFontBold) font.bold = font_.bold;
  if (fontPartsSet_ & kFontItalic) font.italic = font_.italic;
  if (fontPartsSet_ & kFontUnderline) font.underline = font_.underline;
  font_ = font;
  place_ = place;

  const RECT r = WindowRect(place);
  style |= WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
  HWND hwnd = CreateWindowExA(exStyle, className, text, style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent.ContainerWindow(), nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) return false;
  window_ = OwnedWindow(hwnd);
  container_ = FromHandle(parent.ContainerWindow());
  ControlsByWindow()[hwnd] = this;
  // The wide form keeps the messages as the window's class gets them.
  classProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::SubclassProcedure)));
  // Controls made later lie over the ones made before, as in the window designs.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
  UpdateToolTip();
  OnCreated();
  return true;
}

LRESULT CALLBACK Control::SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* self = FromHandle(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window goes after this message, and the wrapper lets go of it.
    const WNDPROC classProcedure = self->classProcedure_;
    ControlsByWindow().erase(hwnd);
    if (self->zOrderAskedAt_) --zOrdersWaiting;
    self->zOrderAskedAt_ = 0;
    self->toolTipWindow_.Close();
    // Gone now, also when it went with its container: nothing is left to destroy.
    static_cast<void>(self->window_.release());
    return CallWindowProcW(classProcedure, hwnd, message, wParam, lParam);
  }
  if (message == WM_PAINT) self->redrawAsked_ = false;
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    // No exception may cross into the system's code; the message counts as handled.
    ReportCaughtException("a control's window procedure");
    return 0;
  }
}

LRESULT Control::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  return hWnd() ? CallWindowProcW(classProcedure_, hWnd(), message, wParam, lParam) : 0;
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (toolTipWindow_ && IsMouseMessage(message)) {
    // The tooltip learns where the mouse is from here rather than through a subclass of its own.
    MSG relayed{hWnd(), message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    const DWORD at = GetMessagePos();
    relayed.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    SendMessageA(toolTipWindow_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (message) {
    case WM_SETCURSOR:
      // The busy pointer of a wait holds over every control, whatever pointer it has.
      if (BusyPointer::Reapply()) return TRUE;
      if (LOWORD(lParam) == HTCLIENT && pointer_ != platform::MousePointer::Default) {
        HCURSOR cursor =
            pointer_ == platform::MousePointer::Custom ? mouseIcon_ : PointerCursor(pointer_);
        if (cursor) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      HandleMouseButton(message, wParam, lParam);
      return 0;
    case WM_CTLCOLOREDIT:  // the text line of a combo box, and its list
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
      return ColorControl(reinterpret_cast<HDC>(wParam));
    default:
      break;
  }
  return CallDefault(message, wParam, lParam);
}

// The system's own handling goes first, so that MouseUp sees what the release did (a button
// clicked, an option selected).
void Control::HandleMouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down =
      message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  const int button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)   ? kLeftButton
                     : (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? kRightButton
                                                                              : kMiddleButton;
  const HWND self = hWnd();
  bool inside = false;
  if (plain_) {
    if (down) {
      SetCapture(self);
    } else {
      if (GetCapture() == self) ReleaseCapture();
      RECT client{};
      GetClientRect(self, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      inside = PtInRect(&client, at) != FALSE;
    }
  } else {
    CallDefault(message, wParam, lParam);
  }
  const int x = PixelsToTwips(GET_X_LPARAM(lParam));
  const int y = PixelsToTwips(GET_Y_LPARAM(lParam));
  // Copies: a handler may replace the event or close the form under our feet.
  const MouseEvent handler = down ? MouseDown : MouseUp;
  if (handler) handler(button, ShiftState(), x, y);
  if (inside && button == kLeftButton) RaiseClick();
}

bool Control::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    result = ColorControl(reinterpret_cast<HDC>(wParam));
    return true;
  }
  return false;
}

LRESULT Control::ColorControl(HDC dc) {
  const COLORREF back = ToColorRef(backColor_);
  SetTextColor(dc, ToColorRef(foreColor_));
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(backBrush_.Get(back));
}

void Control::Redraw() const {
  // Until the window has painted, asking again changes nothing and would only cost a call to
  // the window system; a window that cannot be seen is painted whole once it can.
  if (!hWnd() || redrawAsked_) return;
  InvalidateRect(hWnd(), nullptr, TRUE);
  redrawAsked_ = true;
}

void Control::PaintParentBackground(HDC dc) const {
  HWND parent = GetParent(hWnd());
  POINT origin{0, 0};
  MapWindowPoints(hWnd(), parent, &origin, 1);
  POINT old{};
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void Control::SetExStyle(DWORD flag, bool on) {
  if (!hWnd()) return;
  LONG_PTR style = GetWindowLongPtrA(hWnd(), GWL_EXSTYLE);
  style = on ? (style | flag) : (style & ~static_cast<LONG_PTR>(flag));
  SetWindowLongPtrA(hWnd(), GWL_EXSTYLE, style);
  SetWindowPos(hWnd(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Redraw();
}

void Control::ApplyPlace() {
  if (!hWnd()) return;
  const RECT r = WindowRect(place_);
  SetWindowPos(hWnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Move(const platform::Place& place) {
  place_ = place;
  ApplyPlace();
}

void Control::SetLeft(int twips) {
  place_.left = twips;
  ApplyPlace();
}

void Control::SetTop(int twips) {
  place_.top = twips;
  ApplyPlace();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_ && (!hWnd() || (IsWindowEnabled(hWnd()) != FALSE) == enabled)) return;
  enabled_ = enabled;
  if (hWnd()) {
    EnableWindow(hWnd(), enabled);
    Redraw();
  }
}

void Control::SetVisible(bool visible) {
  // Showing a window that shows already still costs a call to the window system.
  const bool unchanged =
      visible == visible_ &&
      (!hWnd() || ((GetWindowLongPtrA(hWnd(), GWL_STYLE) & WS_VISIBLE) != 0) == visible);
  visible_ = visible;
  if (unchanged || !hWnd()) return;
  if (visible) ApplyZOrderOfContents();
  ShowWindow(hWnd(), visible ? SW_SHOWNA : SW_HIDE);
}

void Control::SetToolTipText(const std::string& text) {
  toolTip_ = text;
  UpdateToolTip();
}

void Control::UpdateToolTip() {
  if (!hWnd() || (toolTip_.empty() && !toolTipWindow_)) return;
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND;  // the mouse messages are relayed by HandleMessage
  tool.hwnd = GetParent(hWnd());
  tool.uId = reinterpret_cast<UINT_PTR>(hWnd());
  tool.lpszText = const_cast<char*>(toolTip_.c_str());
  if (!toolTipWindow_) {
    toolTipWindow_ = OwnedWindow(CreateWindowExA(
        WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWnd(), nullptr,
        GetModuleHandleA(nullptr), nullptr));
    if (!toolTipWindow_) return;
    SendMessageA(toolTipWindow_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageA(toolTipWindow_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void Control::SetFont(const platform::Font& font) {
  font_ = font;
  fontPartsSet_ = kFontName | kFontSize | kFontBold | kFontItalic | kFontUnderline;
  ApplyFont();
}

void Control::SetFontBold(bool bold) {
  font_.bold = bold;
  fontPartsSet_ |= kFontBold;
  ApplyFont();
}

void Control::SetFontItalic(bool italic) {
  font_.italic = italic;
  fontPartsSet_ |= kFontItalic;
  ApplyFont();
}

void Control::SetFontUnderline(bool underline) {
  font_.underline = underline;
  fontPartsSet_ |= kFontUnderline;
  ApplyFont();
}

void Control::SetFontName(const std::string& name) {
  font_.name = name;
  fontPartsSet_ |= kFontName;
  ApplyFont();
}

void Control::SetFontSize(double points) {
  font_.size = points;
  fontPartsSet_ |= kFontSize;
  ApplyFont();
}

void Control::ApplyFont() {
  if (!hWnd()) return;
  OwnedFont font = CreateDesignFont(font_);
  SendMessageA(hWnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  // The control lets go of the old font before it is deleted.
  fontHandle_ = std::move(font);
  Redraw();
}

void Control::SetForeColor(Color color) {
  foreColor_ = color;
  Redraw();
}

void Control::SetBackColor(Color color) {
  backColor_ = color;
  Redraw();
}

void Control::SetMousePointer(platform::MousePointer pointer) {
  pointer_ = pointer;
  // Show the new pointer at once when the mouse rests over the control.
  POINT at{};
  if (hWnd() && GetCursorPos(&at) && WindowFromPoint(at) == hWnd()) {
    SendMessageA(hWnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

void Control::ZOrder(ZOrderPosition position) {
  if (!hWnd()) return;
  if (container_ && !container_->Visible()) {
    // Changing the order of windows costs calls to the window system each time; an order that
    // nobody can see is kept until it can be.
    if (!zOrderAskedAt_) ++zOrdersWaiting;
    zOrderWanted_ = position;
    zOrderAskedAt_ = ++zOrdersAsked;
    return;
  }
  ApplyZOrder(position);
}

void Control::ApplyZOrderOfContents() {
  if (!zOrdersWaiting) return;
  std::vector<Control*> contents;
  for (const auto& [window, control] : ControlsByWindow()) {
    if (control->container_ == this && control->zOrderAskedAt_) contents.push_back(control);
  }
  // In the order they were asked for, so that the last one asked lies where it asked to.
  std::sort(contents.begin(), contents.end(), [](const Control* a, const Control* b) {
    return a->zOrderAskedAt_ < b->zOrderAskedAt_;
  });
  for (Control* control : contents) {
    control->zOrderAskedAt_ = 0;
    --zOrdersWaiting;
    control->ApplyZOrder(control->zOrderWanted_);
  }
}

void Control::ApplyZOrder(ZOrderPosition position) {
  SetWindowPos(hWnd(), position == ZOrderPosition::Front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::SetFocus() {
  if (hWnd()) ::SetFocus(hWnd());
}

// ---- Graphic --------------------------------------------------------------------------------

Graphic::~Graphic() {
  if (!container_) return;
  auto& list = container_->graphics_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  container_->RedrawContainer();
}

void Graphic::Attach(Container& container) {
  if (container_ == &container) return;
  if (container_) {
    auto& old = container_->graphics_;
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
  }
  container_ = &container;
  container.graphics_.push_back(this);
  Changed();
}

void Graphic::Changed() const {
  if (container_) container_->RedrawContainer();
}

void Graphic::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void Graphic::SetBorderColor(Color color) {
  borderColor_ = color;
  Changed();
}

void Graphic::SetBorderWidth(int pixels) {
  borderWidth_ = std::max(1, pixels);
  Changed();
}

}  // namespace platform
