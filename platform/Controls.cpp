/*
 * Implements each form control on top of Control and Container. Each Create calls CreateWindowOf
 * with a system class, or with null for the plain class that raises RaiseClick. Properties kept in
 * members before Create are pushed into the window from OnCreated or from the Create arguments,
 * and afterwards straight into the living window. Events come either from the parent's reflected
 * notifications through HandleReflected, or from the control's own messages in HandleMessage.
 * Label and Image paint themselves through an off-screen buffer, while Line and Shape have no
 * window: Attach registers them with their container, which calls Draw while it paints.
 */
#include "platform/Controls.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Handles.h"
#include "platform/Window.h"
#include "platform/WindowMessages.h"

namespace platform {

namespace {

// Height of a combo box's drop-down list, which the designs leave to the platform.
constexpr int kDropDownListPixels = 160;

// Any value other than Right or Center, which here means Left, gives DT_LEFT.
UINT DrawTextAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right:
      return DT_RIGHT;
    case Alignment::Center:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

// The bitmap that self-painting controls draw into before they show the result at once, so a
// caption that changes every second does not flicker. One serves them all and only grows: a
// bitmap made compatible with a window's device context anew at every paint costs a question to
// the window system about the display each time, and a device-independent one does not.
class BackBuffer {
 public:
  // A memory device context holding a bitmap of at least `width` x `height`, or null when the
  // bitmap cannot be made.
  HDC Get(int width, int height) {
    // When the request fits, the bitmap it already has is reused unchanged.
    if (canvas_ && width <= canvas_->width() && height <= canvas_->height()) return canvas_->dc();
    // Each side grows to the larger of the old and the asked size: holding 200x20 and asked for
    // 50x100 gives 200x100, so two controls of different shapes stop regrowing it in turns.
    auto grown = std::make_unique<Canvas>(std::max(width, canvas_ ? canvas_->width() : 0),
                                          std::max(height, canvas_ ? canvas_->height() : 0));
    // When the larger bitmap cannot be made, the old one is kept and null sends the caller to
    // paint straight to its target.
    if (!grown->dc()) return nullptr;
    canvas_ = std::move(grown);
    return canvas_->dc();
  }

 private:
  // Lives as long as the static that owns it in PaintBuffered.
  std::unique_ptr<Canvas> canvas_;
};

// Runs `paint` into the buffer over the client rectangle, then copies the result to `target` in
// one blit.
template <typename Painter>
void PaintBuffered(HWND hwnd, HDC target, Painter paint) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // An empty client area paints nothing, which also keeps a zero-sized bitmap from being asked
  // for.
  if (client.right <= 0 || client.bottom <= 0) return;
  // These statics exist once per Painter type, and each lambda is its own type: Label's paint and
  // Image's paint each get their own buffer and flag.
  static BackBuffer shared;
  static bool inUse = false;
  // A paint inside a paint (none is known) draws straight to its target.
  HDC buffer = inUse ? nullptr : shared.Get(client.right, client.bottom);
  // Either the buffer is busy with an outer paint or it could not be made; painting then goes
  // straight to the target.
  if (!buffer) {
    paint(target, client);
    return;
  }
  // Marks the buffer busy for the duration of the paint and frees it on every way out, an
  // exception included.
  struct Using {
    Using() { inUse = true; }
    ~Using() { inUse = false; }
  } using_;
  // What a paint selects or sets in the buffer does not reach the next one.
  const int state = SaveDC(buffer);
  paint(buffer, client);
  // The state is restored before the blit, and only the client-sized top-left part is copied,
  // because the buffer may be larger than this control.
  RestoreDC(buffer, state);
  BitBlt(target, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
}

// WM_PAINT and WM_PRINTCLIENT of a control that draws itself.
template <typename Painter>
bool HandlePaint(HWND hwnd, UINT message, WPARAM wParam, Painter paint) {
  // A real paint of the window draws into the PaintDC made for it and reports the message as
  // handled.
  if (message == WM_PAINT) {
    const PaintDC dc(hwnd);
    PaintBuffered(hwnd, dc.get(), paint);
    return true;
  }
  if (message == WM_PRINTCLIENT) {
    // WM_PRINTCLIENT carries the device context to draw into in wParam; the same buffered paint
    // serves it, so printing and painting look alike.
    PaintBuffered(hwnd, reinterpret_cast<HDC>(wParam), paint);
    return true;
  }
  return false;
}

// For WM_COMMAND the notification code is in the high word of wParam.
bool IsCommand(UINT message, WPARAM wParam, UINT code) {
  return message == WM_COMMAND && HIWORD(wParam) == code;
}

}  // namespace

// ---- Label ----------------------------------------------------------------------------------

Label::Label() : Control(kButtonText, kButtonFace) {}

bool Label::Create(Container& parent, const platform::Place& place) {
  // Null picks the plain class, which gives the label its click through RaiseClick; the caption
  // becomes the window's starting text.
  return CreateWindowOf(parent, place, nullptr, 0, 0, caption_.c_str());
}

void Label::SetCaption(const std::string& caption) {
  // Setting the same caption again returns here, so neither a repaint nor Change happens.
  if (caption == caption_) return;
  caption_ = caption;
  if (hWnd()) {
    // The label draws its caption itself. The window's own copy of the text, which other
    // programs read, follows when the label paints or is asked for it: a caption that changes
    // many times between two paints costs no call to the window system for each change.
    windowTextBehind_ = true;
    Redraw();
  }
  // The handler is copied before the call, so a handler that reassigns Change does not destroy the
  // function that is running.
  if (auto handler = Change) handler();
}

void Label::SyncWindowText() {
  // Only SetCaption on a living window sets the flag, so without a pending change this costs
  // nothing.
  if (!windowTextBehind_) return;
  windowTextBehind_ = false;
  SetWindowTextA(hWnd(), caption_.c_str());
}

void Label::SetAlignment(platform::Alignment alignment) {
  alignment_ = alignment;
  Redraw();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Redraw();
}

void Label::RaiseClick() {
  if (auto handler = Click) handler();
}

LRESULT Label::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 1 reports the background as erased; Paint fills it itself inside the buffer, so
  // nothing is drawn twice on screen.
  if (message == WM_ERASEBKGND) return 1;
  // Before anything reads or paints the window's text, it is brought up to date with the caption.
  if (message == WM_PAINT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH) {
    SyncWindowText();
  }
  // The rectangle is ignored here because Paint asks the window for its client rectangle itself.
  if (HandlePaint(hWnd(), message, wParam, [this](HDC dc, const RECT& client) {
        (void)client;
        Paint(dc);
      })) {
    return 0;
  }
  // Enabling or disabling switches the text between its colour and the greyed look, so it is
  // repainted; the message still goes on to the default handling.
  if (message == WM_ENABLE) Redraw();
  return Control::HandleMessage(message, wParam, lParam);
}

void Label::Paint(HDC dc) {
  RECT client{};
  GetClientRect(hWnd(), &client);
  if (transparent_) {
    // A transparent label paints what its container shows beneath it; otherwise the area is filled
    // with the brush that ColorControl returns, the same one its WM_CTLCOLOR answers use.
    PaintParentBackground(dc);
  } else {
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(ColorControl(dc)));
  }
  const Selection font(dc, FontHandle());
  SetBkMode(dc, TRANSPARENT);
  // Titles from the stream may hold "&": it is shown as it is, never as a mnemonic.
  const UINT format = DT_WORDBREAK | DT_NOPREFIX | DrawTextAlignment(alignment_);
  if (Enabled()) {
    SetTextColor(dc, ToColorRef(ForeColor()));
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &client, format);
  } else {
    // The greyed look is two passes: highlight text shifted one pixel right and down, then grey
    // text at the true place over it.
    RECT shadow = client;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &client, format);
  }
}

// ---- TextBox --------------------------------------------------------------------------------

TextBox::TextBox() : Control(kWindowText, kWindowBackground) {}

DWORD TextBox::Style() const {
  // A single-line box that scrolls sideways as the user types and takes part in the Tab order.
  DWORD style = ES_AUTOHSCROLL | WS_TABSTOP;
  if (locked_) style |= ES_READONLY;
  if (alignment_ == platform::Alignment::Center) style |= ES_CENTER;
  if (alignment_ == platform::Alignment::Right) style |= ES_RIGHT;
  return style;
}

bool TextBox::Create(Container& parent, const platform::Place& place) {
  // The border becomes the sunken client edge, and text given before Create is the window's
  // starting text.
  return CreateWindowOf(parent, place, "EDIT", Style(), border_ ? WS_EX_CLIENTEDGE : 0,
                        pendingText_.c_str());
}

void TextBox::OnCreated() {
  // From now on Text reads the window, so the copy is dropped; a limit of 0 is passed on as it is.
  pendingText_.clear();
  SendMessageA(hWnd(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

std::string TextBox::Text() const { return hWnd() ? WindowText(hWnd()) : pendingText_; }

void TextBox::SetText(const std::string& text) {
  if (!hWnd()) {
    pendingText_ = text;
    return;
  }
  // The edit control announces the change itself (EN_CHANGE), which raises Change.
  if (Text() != text) SetWindowTextA(hWnd(), text.c_str());
}

void TextBox::SetLocked(bool locked) {
  locked_ = locked;
  if (hWnd()) SendMessageA(hWnd(), EM_SETREADONLY, locked, 0);
}

void TextBox::SetMaxLength(int characters) {
  // A negative limit is stored as 0: -5 becomes 0.
  maxLength_ = std::max(0, characters);
  if (hWnd()) SendMessageA(hWnd(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TextBox::SetBorder(bool border) {
  border_ = border;
  // Before Create this changes only the member, which Create then reads.
  SetExStyle(WS_EX_CLIENTEDGE, border);
}

void TextBox::SetAlignment(platform::Alignment alignment) {
  alignment_ = alignment;
  if (!hWnd()) return;
  // Both alignment bits are cleared and then the one Style derives is set: going from Right to
  // Center drops ES_RIGHT and adds ES_CENTER, while Left leaves both clear.
  LONG_PTR style =
      GetWindowLongPtrA(hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(ES_CENTER | ES_RIGHT);
  SetWindowLongPtrA(hWnd(), GWL_STYLE,
                    style | static_cast<LONG_PTR>(Style() & (ES_CENTER | ES_RIGHT)));
  Redraw();
}

int TextBox::SelStart() const {
  DWORD start = 0;
  // Without a window the start stays 0.
  if (hWnd()) SendMessageA(hWnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

int TextBox::SelLength() const {
  DWORD start = 0, end = 0;
  if (hWnd()) {
    SendMessageA(hWnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  }
  // The length is end minus start; without a window both are 0 and so is the length.
  return static_cast<int>(end - start);
}

void TextBox::SetSelStart(int start) {
  // The same start and end put the caret there with nothing selected.
  if (hWnd()) SendMessageA(hWnd(), EM_SETSEL, static_cast<WPARAM>(start), start);
}

void TextBox::SetSelLength(int length) {
  // The current start is read first, so the selection runs from it to start + length.
  const int start = SelStart();
  if (hWnd()) SendMessageA(hWnd(), EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

LRESULT TextBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted from WM_KILLFOCUS below when Validate cancels the move; by the time it arrives, the
  // focus has already moved away.
  if (message == kRestoreFocusMessage) {
    ::SetFocus(hWnd());
    return 0;
  }
  if (message == WM_KILLFOCUS) {
    // The edit control finishes losing the focus before Validate runs.
    const LRESULT result = CallDefault(message, wParam, lParam);
    // Validation is for the focus moving on inside the same form, not to another program.
    const HWND next = reinterpret_cast<HWND>(wParam);
    // wParam names the window that gains the focus, and it may be null. A move to this same box,
    // or to a window under another top-level window, is not validated.
    if (next && next != hWnd() && GetAncestor(next, GA_ROOT) == GetAncestor(hWnd(), GA_ROOT)) {
      bool cancel = false;
      if (auto handler = Validate) handler(cancel);
      // The focus cannot be refused inside WM_KILLFOCUS; it comes back once the move is done.
      if (cancel && hWnd()) PostMessageA(hWnd(), kRestoreFocusMessage, 0, 0);
    }
    return result;
  }
  return Control::HandleMessage(message, wParam, lParam);
}

bool TextBox::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // EN_CHANGE comes both from typing and from SetWindowTextA, so SetText raises Change through
  // this path too.
  if (IsCommand(message, wParam, EN_CHANGE)) {
    if (auto handler = Change) handler();
    result = 0;
    return true;
  }
  return Control::HandleReflected(message, wParam, lParam, result);
}

// ---- ComboBox -------------------------------------------------------------------------------

ComboBox::ComboBox() : Control(kWindowText, kWindowBackground) {}

bool ComboBox::Create(Container& parent, const platform::Place& place) {
  // CBS_DROPDOWN gives the editable text line, and WS_VSCROLL lets a long list scroll.
  return CreateWindowOf(parent, place, "COMBOBOX",
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP);
}

RECT ComboBox::WindowRect(const platform::Place& place) const {
  // The window holds the drop-down list too; the designs give only the text line's height.
  RECT r = ToPixels(place);
  // A place 20 pixels high gives a window 180 pixels high; the text line keeps its own height
  // inside it.
  r.bottom += kDropDownListPixels;
  return r;
}

// The window now has its edit line, so a lock set before Create is applied to it.
void ComboBox::OnCreated() { SetLocked(locked_); }

HWND ComboBox::EditWindow() const {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // The edit line comes from GetComboBoxInfo; it is null without a window or when that call fails.
  return hWnd() && GetComboBoxInfo(hWnd(), &info) ? info.hwndItem : nullptr;
}

void ComboBox::AddItem(const std::string& text, int index) {
  if (!hWnd()) return;
  // An index outside 0 .. ListCount() appends. With 3 items, index 3 inserts at the end, and index
  // 4 or -1 appends.
  if (index < 0 || index > ListCount()) {
    SendMessageA(hWnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  } else {
    SendMessageA(hWnd(), CB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void ComboBox::RemoveItem(int index) {
  if (hWnd()) SendMessageA(hWnd(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ComboBox::Clear() {
  if (!hWnd()) return;
  // Besides the items, the text, the remembered index and the edited flag are reset, so ListIndex
  // reads the list again.
  SendMessageA(hWnd(), CB_RESETCONTENT, 0, 0);
  SetWindowTextA(hWnd(), "");
  lastIndex_ = -1;
  edited_ = false;
}

int ComboBox::ListCount() const {
  if (!hWnd()) return 0;
  return static_cast<int>(SendMessageA(hWnd(), CB_GETCOUNT, 0, 0));
}

std::string ComboBox::List(int index) const {
  // The bounds check also covers a missing window, since ListCount is 0 then.
  if (index < 0 || index >= ListCount()) return {};
  const LRESULT length = SendMessageA(hWnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  // One extra character makes room for the terminator that CB_GETLBTEXT writes; the string is then
  // cut back to the length.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(hWnd(), CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

int ComboBox::ListIndex() const {
  // Once the text line was edited, this reports -1 even while the list still has a current item.
  if (!hWnd() || edited_) return -1;
  return static_cast<int>(SendMessageA(hWnd(), CB_GETCURSEL, 0, 0));
}

void ComboBox::SetListIndex(int index) {
  // An index equal to the current one returns without Click. After an edit, ListIndex is -1, so -1
  // changes nothing then.
  if (!hWnd() || index < -1 || index >= ListCount() || index == ListIndex()) return;
  SendMessageA(hWnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  edited_ = false;
  lastIndex_ = index;
  if (auto handler = Click) handler();
}

std::string ComboBox::Text() const { return WindowText(hWnd()); }

void ComboBox::SetText(const std::string& text) {
  // Without a window, or with the same text, nothing changes and Change is not raised.
  if (!hWnd() || Text() == text) return;
  SetWindowTextA(hWnd(), text.c_str());
  // Marking the text as edited makes ListIndex report -1 from now on.
  edited_ = true;
  if (auto handler = Change) handler();
}

void ComboBox::SetLocked(bool locked) {
  locked_ = locked;
  // The read-only state goes to the edit line; without a window only locked_ is kept, for
  // OnCreated.
  if (HWND edit = EditWindow()) SendMessageA(edit, EM_SETREADONLY, locked, 0);
}

LRESULT ComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A locked box does not open its list.
  if (locked_ &&
      (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_MOUSEWHEEL)) {
    return 0;
  }
  return Control::HandleMessage(message, wParam, lParam);
}

bool ComboBox::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (IsCommand(message, wParam, CBN_SELCHANGE)) {
    result = 0;
    // CB_GETCURSEL already holds the user's choice when this notice arrives.
    const int index = static_cast<int>(SendMessageA(hWnd(), CB_GETCURSEL, 0, 0));
    if (locked_) {
      // A locked box puts back the last accepted index (-1 clears the selection) and raises no
      // Click.
      SendMessageA(hWnd(), CB_SETCURSEL, static_cast<WPARAM>(lastIndex_), 0);
      return true;
    }
    // The text line follows the list only after this notice; Click reads the new text.
    SetWindowTextA(hWnd(), List(index).c_str());
    edited_ = false;
    lastIndex_ = index;
    if (auto handler = Click) handler();
    return true;
  }
  if (IsCommand(message, wParam, CBN_EDITCHANGE)) {
    result = 0;
    edited_ = true;
    if (auto handler = Change) handler();
    return true;
  }
  return Control::HandleReflected(message, wParam, lParam, result);
}

// ---- Buttons --------------------------------------------------------------------------------

ButtonControl::ButtonControl() : Control(kButtonText, kButtonFace) {}

bool ButtonControl::CreateButton(Container& parent, const platform::Place& place, DWORD kind) {
  // `kind` is the BS_ style of the button and is combined with WS_TABSTOP.
  return CreateWindowOf(parent, place, "BUTTON", kind | WS_TABSTOP, 0, caption_.c_str());
}

void ButtonControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (hWnd()) SetWindowTextA(hWnd(), caption_.c_str());
}

// A value set before Create is shown now that the window exists.
void ToggleButton::OnCreated() { StoreValue(value_); }

void ToggleButton::StoreValue(bool value) {
  value_ = value;
  // StoreValue raises no Click. BS_CHECKBOX and BS_RADIOBUTTON do not change their own check mark,
  // so the mark changes only here.
  if (hWnd()) SendMessageA(hWnd(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool ToggleButton::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A user's click reaches each kind through its own UserClicked.
  if (IsCommand(message, wParam, BN_CLICKED)) {
    UserClicked();
    result = 0;
    return true;
  }
  return Control::HandleReflected(message, wParam, lParam, result);
}

bool CheckBox::Create(Container& parent, const platform::Place& place) {
  return CreateButton(parent, place, BS_CHECKBOX);
}

void CheckBox::SetValue(bool checked) {
  // An unchanged value returns before StoreValue, so Click is raised only on a real change.
  if (checked == Value()) return;
  StoreValue(checked);
  if (auto handler = Click) handler();
}

// Each click flips the value, which raises Click through SetValue.
void CheckBox::UserClicked() { SetValue(!Value()); }

bool OptionButton::Create(Container& parent, const platform::Place& place) {
  return CreateButton(parent, place, BS_RADIOBUTTON);
}

void OptionButton::SetValue(bool selected) {
  // Clearing, or selecting an option that is already selected, only stores the value: neither case
  // raises Click.
  if (!selected || Value()) {
    StoreValue(selected);
    return;
  }
  if (hWnd()) {
    // Every sibling window under the same parent is visited. FromHandle gives null for windows
    // that are not controls, and the cast gives null for controls that are not option buttons, so
    // only the group's other options are cleared.
    for (HWND sibling = GetWindow(GetParent(hWnd()), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
      auto* option = dynamic_cast<OptionButton*>(Control::FromHandle(sibling));
      if (option && option != this) option->StoreValue(false);
    }
  }
  StoreValue(true);
  if (auto handler = Click) handler();
}

void OptionButton::UserClicked() { SetValue(true); }

// ---- CommandButton --------------------------------------------------------------------------

bool CommandButton::Create(Container& parent, const platform::Place& place) {
  return CreateButton(parent, place, BS_PUSHBUTTON);
}

void CommandButton::SetValue(bool pressed) {
  // Setting false does nothing, since the value always reads false.
  if (!pressed) return;
  if (auto handler = Click) handler();
}

bool CommandButton::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (IsCommand(message, wParam, BN_CLICKED)) {
    // The user's click goes the same way as a press from code.
    SetValue(true);
    result = 0;
    return true;
  }
  return Control::HandleReflected(message, wParam, lParam, result);
}

// ---- Containers -----------------------------------------------------------------------------

ContainerControl::ContainerControl() : Control(kButtonText, kButtonFace), Container(kButtonFace) {}

LRESULT ContainerControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The container's own handling (its painting and the notifications reflected to its children)
  // comes first; the rest goes to the control's handling.
  if (HandleContainerMessage(hWnd(), message, wParam, lParam, result)) return result;
  return Control::HandleMessage(message, wParam, lParam);
}

bool Frame::Create(Container& parent, const platform::Place& place) {
  // WS_CLIPCHILDREN keeps the frame's painting from drawing over the controls inside it.
  return CreateWindowOf(parent, place, nullptr, WS_CLIPCHILDREN, 0, caption_.c_str());
}

void Frame::SetCaption(const std::string& caption) {
  caption_ = caption;
  RedrawContainer();
}

void Frame::SetBorder(bool border) {
  border_ = border;
  RedrawContainer();
}

void Frame::PaintContainer(HDC dc) const {
  PaintBackground(dc);
  if (!border_) return;
  RECT client{};
  GetClientRect(hWnd(), &client);
  const Selection font(dc, FontHandle());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  RECT edge = client;
  // The etched edge starts half a text line down, so its top line runs through the middle of the
  // caption.
  edge.top += metrics.tmHeight / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  if (caption_.empty()) return;
  // The caption sits on the top edge with the back colour behind it.
  SetTextColor(dc, ToColorRef(ForeColor()));
  SetBkColor(dc, ToColorRef(Container::BackColor()));
  SetBkMode(dc, OPAQUE);
  // The caption is drawn at x = 8, y = 0 with an opaque background in the container's back colour,
  // which hides the edge behind the text.
  TextOutA(dc, 8, 0, caption_.c_str(), static_cast<int>(caption_.size()));
}

bool PictureBox::Create(Container& parent, const platform::Place& place) {
  // Unlike Frame, a picture box has no window text, and its border is the client edge.
  return CreateWindowOf(parent, place, nullptr, WS_CLIPCHILDREN, border_ ? WS_EX_CLIENTEDGE : 0);
}

void PictureBox::SetBorder(bool border) {
  border_ = border;
  SetExStyle(WS_EX_CLIENTEDGE, border);
}

void PictureBox::RaiseClick() {
  if (auto handler = Click) handler();
}

// ---- Image ----------------------------------------------------------------------------------

Image::Image() : Control(kButtonText, kButtonFace) {}

bool Image::Create(Container& parent, const platform::Place& place) {
  // The plain class gives the image its click through RaiseClick.
  return CreateWindowOf(parent, place, nullptr, 0);
}

void Image::SetPicture(platform::Picture picture) {
  picture_ = std::move(picture);
  Redraw();
}

void Image::SetStretch(bool stretch) {
  stretch_ = stretch;
  Redraw();
}

void Image::RaiseClick() {
  if (auto handler = Click) handler();
}

LRESULT Image::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 1 reports the background as erased; the buffered paint below fills the whole area.
  if (message == WM_ERASEBKGND) return 1;
  if (HandlePaint(hWnd(), message, wParam, [this](HDC dc, const RECT& client) {
        // The container's background goes down first, so wherever the picture does not cover the
        // control, the container shows through.
        PaintParentBackground(dc);
        if (stretch_) {
          picture_.DrawStretched(dc, client);
        } else {
          picture_.Draw(dc, 0, 0);
        }
      })) {
    return 0;
  }
  return Control::HandleMessage(message, wParam, lParam);
}

// ---- Line and Shape -------------------------------------------------------------------------

void Line::Create(Container& parent, int x1, int y1, int x2, int y2) {
  // The ends are kept in twips and converted to pixels at each Draw.
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // Attach registers the line with the container, which draws it while painting.
  Attach(parent);
}

void Line::Draw(HDC dc) const {
  // A solid pen of the border width and colour is made for each draw and released when `pen` goes
  // out of scope.
  const OwnedPen pen(CreatePen(PS_SOLID, BorderWidth(), ToColorRef(BorderColor())));
  const Selection keep(dc, pen.get());
  MoveToEx(dc, TwipsToPixels(x1_), TwipsToPixels(y1_), nullptr);
  LineTo(dc, TwipsToPixels(x2_), TwipsToPixels(y2_));
}

void Shape::Create(Container& parent, const platform::Place& place, ShapeKind kind) {
  place_ = place;
  kind_ = kind;
  Attach(parent);
}

void Shape::SetFillColor(Color color) {
  filled_ = true;
  fillColor_ = color;
  Changed();
}

void Shape::ClearFill() {
  filled_ = false;
  Changed();
}

void Shape::Draw(HDC dc) const {
  RECT r = ToPixels(place_);
  const bool square =
      kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle || kind_ == ShapeKind::RoundedSquare;
  if (square) {
    // The square figures keep their side at the smaller of the two lengths, centred.
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    r.left += (r.right - r.left - side) / 2;
    r.top += (r.bottom - r.top - side) / 2;
    r.right = r.left + side;
    r.bottom = r.top + side;
  }
  // PS_INSIDEFRAME keeps a thick border inside the rectangle instead of centring it on the edge.
  const OwnedPen pen(CreatePen(PS_INSIDEFRAME, BorderWidth(), ToColorRef(BorderColor())));
  const OwnedBrush fill(filled_ ? CreateSolidBrush(ToColorRef(fillColor_)) : nullptr);
  const Selection keepPen(dc, pen.get());
  // A hollow figure selects the stock NULL_BRUSH, so whatever lies under it shows through.
  const Selection keepBrush(dc, filled_ ? fill.get() : GetStockObject(NULL_BRUSH));
  // The corner is a quarter of the smaller side: 100x60 gives 15.
  const int corner = std::min(r.right - r.left, r.bottom - r.top) / 4;
  switch (kind_) {
    case ShapeKind::Oval:
    case ShapeKind::Circle:
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      break;
    case ShapeKind::RoundedRectangle:
    case ShapeKind::RoundedSquare:
      RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
      break;
    // Rectangle and Square both come here.
    default:
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      break;
  }
}

}  // namespace platform
