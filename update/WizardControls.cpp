/*
 * The wizard's list view, built on the common-controls ListView. Create makes the report window
 * with check boxes and columns. AddRow appends a row and its sub-item texts and keeps the row's
 * hidden tag in rowTags_ at the same index. The readers fetch texts, check states and column data
 * by sending messages to the window.
 */
#include "update/WizardControls.h"

#include <commctrl.h>

namespace updater {
// ---- ListView -------------------------------------------------------------------------------

bool ListView::Create(HWND parent, const platform::Place& place, HFONT font,
                      const std::vector<ListColumn>& columns, bool visible) {
  // The list view class has to be registered through the common controls before CreateWindowExA
  // can make one.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  const RECT r = platform::ToPixels(place);
  hwnd_ = CreateWindowExA(0, WC_LISTVIEWA, "",
                          WS_CHILD | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS |
                              LVS_SINGLESEL | (visible ? WS_VISIBLE : 0),
                          r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  if (!hwnd_) return false;
  // The FALSE asks the control not to redraw at once.
  if (font) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const auto& column : columns) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = const_cast<char*>(column.header);
    c.cx = platform::TwipsToPixels(column.widthTwips);
    // Column i shows sub-item i; column 0 shows the row's own text.
    c.iSubItem = index;
    SendMessageA(hwnd_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&c));
    ++index;
  }
  return true;
}

void ListView::AddRow(const std::string& text, const std::vector<std::string>& subItems,
                      const std::string& tag) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  // Inserting at the current row count appends the row, which keeps rowTags_ in step with the
  // rows.
  item.iItem = RowCount();
  item.pszText = const_cast<char*>(text.c_str());
  const int row =
      static_cast<int>(SendMessageA(hwnd_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  // A failed insertion adds no tag, so the tags stay aligned with the rows that exist.
  if (row < 0) return;
  for (size_t i = 0; i < subItems.size(); ++i) {
    LVITEMA sub{};
    // Sub-items start at 1, so subItems[0] fills the second column.
    sub.iSubItem = static_cast<int>(i + 1);
    sub.pszText = const_cast<char*>(subItems[i].c_str());
    SendMessageA(hwnd_, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
  rowTags_.push_back(tag);
}

int ListView::RowCount() const {
  return static_cast<int>(SendMessageA(hwnd_, LVM_GETITEMCOUNT, 0, 0));
}

std::string ListView::Text(int row) const { return SubItem(row, 0); }

std::string ListView::SubItem(int row, int index) const {
  // A longer text comes back cut to 1023 characters and the terminator.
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
