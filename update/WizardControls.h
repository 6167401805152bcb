#pragma once
// What the wizard needs beyond the platform's controls: its list view, and small drawing
// helpers of its self-drawn parts. Places and sizes are in twips, relative to the parent.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Handles.h"
#include "platform/Units.h"

namespace updater {

// The font that controls show when the design names none.
inline const platform::Font kDefaultFont{};

struct ListColumn {
  const char* header;
  int widthTwips;
};

// A report-style list view with a check box per row; each row has a text, sub-items and a tag
// that is not shown. Rows are only ever appended.
class ListView {
 public:
  bool Create(HWND parent, const platform::Place& place, HFONT font,
              const std::vector<ListColumn>& columns, bool visible);
  HWND hwnd() const { return hwnd_; }
  bool Visible() const { return (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
  void SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
  void AddRow(const std::string& text, const std::vector<std::string>& subItems,
              const std::string& tag);
  int RowCount() const;
  std::string Text(int row) const;
  std::string SubItem(int row, int index) const;  // index 1 is the second column
  const std::string& RowTag(int row) const { return rowTags_.at(static_cast<size_t>(row)); }
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  int ColumnWidth(int column) const;  // pixels
  std::string ColumnHeader(int column) const;

  std::string Tag;  // the control's own tag

 private:
  HWND hwnd_ = nullptr;
  std::vector<std::string> rowTags_;
};

}  // namespace updater
