#include "platform/ListView.h"

#include <commctrl.h>

namespace platform {
namespace {

// Check boxes are the list's state images: image 1 unchecked, image 2 checked.
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;

}  // namespace

ListView::ListView() : Control(kWindowText, kWindowBackground) {}

bool ListView::Create(Container& parent, const platform::Place& place) {
  return CreateWindowOf(parent, place, WC_LISTVIEWA,
                        WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
}

void ListView::OnCreated() {
  const DWORD styles =
      (checkboxes_ ? LVS_EX_CHECKBOXES : 0) | (fullRowSelect_ ? LVS_EX_FULLROWSELECT : 0);
  SendMessageA(hWnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
               styles);
}

bool ListView::AddColumn(const std::string& header, int widthTwips) {
  if (!hWnd()) return false;
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = const_cast<char*>(header.c_str());
  column.cx = TwipsToPixels(widthTwips);
  column.iSubItem = columns_;
  if (SendMessageA(hWnd(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(columns_),
                   reinterpret_cast<LPARAM>(&column)) < 0) {
    return false;
  }
  ++columns_;
  return true;
}

std::string ListView::ColumnHeader(int column) const {
  if (!hWnd() || column < 0 || column >= columns_) return {};
  char buffer[256] = {};
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = buffer;
  c.cchTextMax = sizeof buffer;
  SendMessageA(hWnd(), LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
  return buffer;
}

int ListView::ColumnWidth(int column) const {
  if (!hWnd() || column < 0 || column >= columns_) return 0;
  return static_cast<int>(SendMessageA(hWnd(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void ListView::AddRow(const std::string& text, const std::vector<std::string>& subItems,
                      const std::string& tag) {
  if (!hWnd()) return;
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = RowCount();
  item.pszText = const_cast<char*>(text.c_str());
  const int row =
      static_cast<int>(SendMessageA(hWnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return;
  for (size_t i = 0; i < subItems.size(); ++i) {
    LVITEMA sub{};
    sub.iSubItem = static_cast<int>(i + 1);
    sub.pszText = const_cast<char*>(subItems[i].c_str());
    SendMessageA(hWnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&sub));
  }
  rowTags_.push_back(tag);
}

int ListView::RowCount() const {
  return hWnd() ? static_cast<int>(SendMessageA(hWnd(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string ListView::SubItem(int row, int column) const {
  if (!HasRow(row) || column < 0 || column >= columns_) return {};
  // The list copies at most the room it is given; a text that fills it may be longer.
  std::string text(256, '\0');
  for (;;) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto copied = static_cast<size_t>(SendMessageA(
        hWnd(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (copied + 1 < text.size()) {
      text.resize(copied);
      return text;
    }
    text.resize(text.size() * 2);
  }
}

std::string ListView::RowTag(int row) const {
  return row >= 0 && static_cast<size_t>(row) < rowTags_.size() ? rowTags_[static_cast<size_t>(row)]
                                                                : std::string();
}

bool ListView::Checked(int row) const {
  if (!HasRow(row)) return false;
  const auto state = static_cast<UINT>(
      SendMessageA(hWnd(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
  return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kCheckedImage);
}

void ListView::SetChecked(int row, bool checked) {
  if (!HasRow(row)) return;
  LVITEMA item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? kCheckedImage : kUncheckedImage);
  SendMessageA(hWnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace platform
