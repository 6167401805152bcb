/*
 * Wraps a report-style list view with single selection and keeps two side tables in step with it:
 * each column's key by its index, and one tag per row. Each row carries, as its item data, the
 * index of its tag given when it was added. The list keeps that data with the row when it sorts,
 * so RowTag finds the right tag at any position. All messages go through Call, which can work only
 * after OnCreated has stored the class procedure. Most methods do nothing or return empty until
 * the window exists.
 */
#include "platform/ListView.h"

#include <commctrl.h>

namespace platform {
namespace {

// Check boxes are the list's state images: image 1 unchecked, image 2 checked.
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;

}  // namespace

// The control starts with the system's window text and background colours.
ListView::ListView() : Control(kWindowText, kWindowBackground) {}

bool ListView::Create(Container& parent, const platform::Place& place) {
  return CreateWindowOf(parent, place, WC_LISTVIEWA,
                        WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
}

void ListView::OnCreated() {
  // This is the class's procedure, not the window's, so Call reaches the list itself and bypasses
  // any procedure installed on this window.
  listProcedure_ = reinterpret_cast<WNDPROC>(GetClassLongPtrA(hWnd(), GCLP_WNDPROC));
  const DWORD styles =
      (checkboxes_ ? LVS_EX_CHECKBOXES : 0) | (fullRowSelect_ ? LVS_EX_FULLROWSELECT : 0);
  // The mask names both styles, so each one is set on or off as its flag says and other extended
  // styles stay untouched.
  Call(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, styles);
}

LRESULT ListView::Call(UINT message, WPARAM wParam, LPARAM lParam) const {
  return CallWindowProcA(listProcedure_, hWnd(), message, wParam, lParam);
}

bool ListView::AddColumn(const std::string& header, int widthTwips, const std::string& key) {
  if (!hWnd()) return false;
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = const_cast<char*>(header.c_str());
  column.cx = TwipsToPixels(widthTwips);
  // New columns go at the end, and the key is stored only after the list accepted the column, so a
  // column's index in columnKeys_ equals its index in the list.
  column.iSubItem = static_cast<int>(columnKeys_.size());
  if (Call(LVM_INSERTCOLUMNA, columnKeys_.size(), reinterpret_cast<LPARAM>(&column)) < 0)
    return false;
  columnKeys_.push_back(key);
  return true;
}

std::string ListView::ColumnKey(int column) const {
  if (!HasColumn(column)) return {};
  return columnKeys_[static_cast<size_t>(column)];
}

int ListView::ColumnIndex(const std::string& key) const {
  // An empty key matches nothing, so a column added without a key cannot be looked up. Among equal
  // keys the first one wins.
  if (key.empty()) return -1;
  for (size_t column = 0; column < columnKeys_.size(); ++column)
    if (columnKeys_[column] == key) return static_cast<int>(column);
  return -1;
}

std::string ListView::ColumnHeader(int column) const {
  if (!hWnd() || !HasColumn(column)) return {};
  // A header longer than the buffer is cut.
  char buffer[256] = {};
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = buffer;
  c.cchTextMax = sizeof buffer;
  Call(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
  return buffer;
}

int ListView::ColumnWidth(int column) const {
  if (!hWnd() || !HasColumn(column)) return 0;
  return static_cast<int>(Call(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

bool ListView::AddRow(const std::string& text, const std::vector<std::string>& subItems,
                      const std::string& tag) {
  if (!hWnd()) return false;
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  // Inserting at the current count appends the row.
  item.iItem = RowCount();
  item.pszText = const_cast<char*>(text.c_str());
  // The item data is the row's number, its index in rowTags_: for example 3 for the fourth row
  // added since the last RemoveAllRows.
  item.lParam = static_cast<LPARAM>(rowTags_.size());
  const int row = static_cast<int>(Call(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return false;
  for (size_t i = 0; i < subItems.size(); ++i) {
    LVITEMA sub{};
    // Sub-item 0 is the row's own text, so subItems[0] goes to column 1.
    sub.iSubItem = static_cast<int>(i + 1);
    sub.pszText = const_cast<char*>(subItems[i].c_str());
    Call(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
  // The tag is stored only after the list accepted the row, so row numbers and tags stay matched.
  rowTags_.push_back(tag);
  return true;
}

void ListView::RemoveAllRows() {
  if (hWnd()) Call(LVM_DELETEALLITEMS, 0, 0);
  // Clearing the tags makes row numbers start again at 0 along with the list.
  rowTags_.clear();
}

int ListView::RowCount() const {
  return hWnd() ? static_cast<int>(Call(LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string ListView::SubItem(int row, int column) const {
  if (!HasRow(row) || !HasColumn(column)) return {};
  // The list copies at most the room it is given; a text that fills it may be longer.
  std::string text(256, '\0');
  for (;;) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto copied = static_cast<size_t>(
        Call(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    // The returned count excludes the terminator, and a count that fills the buffer may mean the
    // text was cut. For example, 255 characters copied into 256 doubles the buffer to 512 and
    // reads again, while 100 copied keeps 100 characters.
    if (copied + 1 < text.size()) {
      text.resize(copied);
      return text;
    }
    text.resize(text.size() * 2);
  }
}

std::string ListView::RowTag(int row) const {
  const int number = RowNumber(row);
  return number >= 0 && static_cast<size_t>(number) < rowTags_.size()
             ? rowTags_[static_cast<size_t>(number)]
             : std::string();
}

int ListView::RowNumber(int row) const {
  if (!HasRow(row)) return -1;
  // The number is the row's item data, given when it went in.
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // A failed read gives -1, as does a row outside the list.
  if (!Call(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int>(item.lParam);
}

bool ListView::Checked(int row) const {
  if (!HasRow(row)) return false;
  const auto state =
      static_cast<UINT>(Call(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
  // Only the state-image bits are compared, so any other image, or none at all, reads as
  // unchecked.
  return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kCheckedImage);
}

void ListView::SetChecked(int row, bool checked) {
  if (!HasRow(row)) return;
  LVITEMA item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? kCheckedImage : kUncheckedImage);
  Call(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int ListView::SelectedRow() const {
  if (!hWnd()) return -1;
  // Starting from -1 searches from the first row, and -1 comes back when no row is selected.
  return static_cast<int>(Call(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::SetSelectedRow(int row) {
  if (!HasRow(row)) return;
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  Call(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ListView::SetRedraw(bool on) {
  if (!hWnd()) return;
  Call(WM_SETREDRAW, on, 0);
  // Turning drawing back on repaints the whole list, so changes made in the meantime appear.
  if (on) InvalidateRect(hWnd(), nullptr, TRUE);
}

void ListView::SortByColumn(int column) {
  if (!hWnd() || !HasColumn(column)) return;
  // The texts by item data, read before the list starts moving its rows.
  struct Texts {
    std::vector<std::string> byData;
    static int CALLBACK Compare(LPARAM a, LPARAM b, LPARAM self) {
      const auto& texts = reinterpret_cast<const Texts*>(self)->byData;
      return lstrcmpiA(texts[static_cast<size_t>(a)].c_str(),
                       texts[static_cast<size_t>(b)].c_str());
    }
  } texts;
  // byData is indexed by row number, the item data that the sort callback receives for each pair.
  // Rows numbered 0, 1, 2 with texts "b", "A", "c" end up in the order 1, 0, 2 because the
  // comparison ignores case.
  texts.byData.resize(rowTags_.size());
  for (int row = 0; row < RowCount(); ++row) {
    const int number = RowNumber(row);
    if (number >= 0 && static_cast<size_t>(number) < texts.byData.size())
      texts.byData[static_cast<size_t>(number)] = SubItem(row, column);
  }
  // texts lives until LVM_SORTITEMS returns, which covers every call the list makes to Compare.
  Call(LVM_SORTITEMS, reinterpret_cast<WPARAM>(&texts), reinterpret_cast<LPARAM>(&Texts::Compare));
}

bool ListView::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only column clicks are taken here; any other reflected message goes to the Control's handling.
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_COLUMNCLICK) {
    // iSubItem is the index of the clicked column, the same index AddColumn gave it.
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // A copy: the handler may replace the event.
    if (const auto handler = ColumnClick) handler(click->iSubItem);
    result = 0;
    return true;
  }
  return Control::HandleReflected(message, wParam, lParam, result);
}

}  // namespace platform
