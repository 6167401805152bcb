#include "update/WizardControls.h"

#include <commctrl.h>

#include "update/Twips.h"

namespace updater {
namespace {

constexpr char kPageClass[] = "UpdaterPage";

}  // namespace

FontHandle MakeFont(const FontSpec& spec) {
  const int height = -static_cast<int>(platform::RoundHalfEven(spec.points * 96.0 / 72.0));
  return FontHandle(CreateFontA(height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.face));
}

// ---- Control --------------------------------------------------------------------------------

bool Control::CreateChild(const char* className, const char* caption, DWORD style, HWND parent,
                          const Place& place, HFONT font, int id) {
  hwnd_ = CreateWindowExA(0, className, caption, WS_CHILD | style, Px(place.left), Px(place.top),
                          Px(place.width), Px(place.height), parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleA(nullptr), nullptr);
  if (hwnd_ && font) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return hwnd_ != nullptr;
}

std::string Control::Caption() const {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd_)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Control::SetCaption(const std::string& caption) { SetWindowTextA(hwnd_, caption.c_str()); }

bool Control::Visible() const { return (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

bool Control::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }

void Control::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }

// ---- Label ----------------------------------------------------------------------------------

bool Label::Create(HWND parent, const Place& place, const char* caption, HFONT font,
                   COLORREF foreColor) {
  foreColor_ = foreColor;
  if (!CreateChild("STATIC", caption, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, parent, place, font))
    return false;
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return true;
}

HBRUSH Label::ColorFor(HWND control, HDC dc) {
  char className[16] = {};
  GetClassNameA(control, className, sizeof className);
  if (lstrcmpiA(className, "STATIC") != 0) return nullptr;
  // Every static of the wizard lies on a white area; only labels carry a colour of their own.
  const auto* label = reinterpret_cast<const Label*>(GetWindowLongPtrA(control, GWLP_USERDATA));
  SetTextColor(dc, label ? label->foreColor_ : RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  return GetSysColorBrush(COLOR_WINDOW);
}

// ---- CommandButton, Image -------------------------------------------------------------------

bool CommandButton::Create(HWND parent, const Place& place, const char* caption, HFONT font,
                           int id) {
  return CreateChild("BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, parent, place,
                     font, id);
}

bool Image::Create(HWND parent, const Place& place, HICON icon) {
  if (!CreateChild("STATIC", "", WS_VISIBLE | SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL,
                   parent, place, nullptr))
    return false;
  SendMessageA(hwnd_, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  return true;
}

// ---- Page -----------------------------------------------------------------------------------

bool Page::Create(HWND parent, const Place& place, bool visible) {
  RegisterWindowClass(kPageClass, 0, GetSysColorBrush(COLOR_WINDOW));
  if (!platform::Window::Create(kPageClass, "",
                                WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0), 0,
                                Px(place.left), Px(place.top), Px(place.width),
                                Px(place.height), parent))
    return false;
  Control::hwnd_ = platform::Window::hwnd();
  return true;
}

LRESULT Page::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC)
    return SendMessageA(GetParent(Control::hwnd_), message, wParam, lParam);
  return platform::Window::HandleMessage(message, wParam, lParam);
}

// ---- Timer ----------------------------------------------------------------------------------

void Timer::Start() {
  enabled_ = SetTimer(owner_, id_, interval_, nullptr) != 0;
}

void Timer::Stop() {
  if (enabled_) KillTimer(owner_, id_);
  enabled_ = false;
}

// ---- ListView -------------------------------------------------------------------------------

bool ListView::Create(HWND parent, const Place& place, HFONT font,
                      const std::vector<ListColumn>& columns, bool visible) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  if (!CreateChild(WC_LISTVIEWA, "",
                   WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL |
                       (visible ? WS_VISIBLE : 0),
                   parent, place, font))
    return false;
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const auto& column : columns) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = const_cast<char*>(column.header);
    c.cx = Px(column.widthTwips);
    c.iSubItem = index;
    SendMessageA(hwnd_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
    ++index;
  }
  return true;
}

void ListView::AddRow(const std::string& text, const std::vector<std::string>& subItems,
                      const std::string& tag) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = RowCount();
  item.pszText = const_cast<char*>(text.c_str());
  const int row = static_cast<int>(SendMessageA(hwnd_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return;
  for (size_t i = 0; i < subItems.size(); ++i) {
    LVITEMA sub{};
    sub.iSubItem = static_cast<int>(i + 1);
    sub.pszText = const_cast<char*>(subItems[i].c_str());
    SendMessageA(hwnd_, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
  rowTags_.push_back(tag);
}

int ListView::RowCount() const { return static_cast<int>(SendMessageA(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }

std::string ListView::Text(int row) const { return SubItem(row, 0); }

std::string ListView::SubItem(int row, int index) const {
  char buffer[1024] = {};
  LVITEMA item{};
  item.iSubItem = index;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessageA(hwnd_, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

bool ListView::Checked(int row) const { return ListView_GetCheckState(hwnd_, row) != 0; }

void ListView::SetChecked(int row, bool checked) { ListView_SetCheckState(hwnd_, row, checked); }

int ListView::ColumnWidth(int column) const { return ListView_GetColumnWidth(hwnd_, column); }

std::string ListView::ColumnHeader(int column) const {
  char buffer[256] = {};
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = buffer;
  c.cchTextMax = sizeof buffer;
  SendMessageA(hwnd_, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
  return buffer;
}

}  // namespace updater
