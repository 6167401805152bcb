#pragma once
// The system's list view in report style as a control of a form: columns with their headers,
// rows of a text and the texts of the further columns, a check box per row when asked for, and
// a tag per row that is not shown. Columns and rows exist only while the window does: add them
// after Create.
#include <functional>
#include <string>
#include <vector>

#include "platform/Control.h"

namespace platform {

class ListView : public Control {
 public:
  ListView();
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  // Given before Create: a check box in front of every row, and the whole row highlighted
  // when it is selected.
  void SetCheckboxes(bool checkboxes) { checkboxes_ = checkboxes; }
  void SetFullRowSelect(bool fullRowSelect) { fullRowSelect_ = fullRowSelect; }

  // Adds a column after the others, with the key the program finds it by (empty for none);
  // false when there is no window or the list refused it.
  [[nodiscard]] bool AddColumn(const std::string& header, int widthTwips,
                               const std::string& key = "");
  // The header of a column; empty for a column that does not exist.
  std::string ColumnHeader(int column) const;
  // The key a column was added with; empty for a column that does not exist.
  std::string ColumnKey(int column) const;
  // The first column added with `key`; -1 when none was (an empty key finds none).
  int ColumnIndex(const std::string& key) const;
  // Pixels; 0 for a column that does not exist.
  int ColumnWidth(int column) const;

  // Adds a row after the others: its text, the texts of the further columns in order, and its
  // tag; false when there is no window or the list refused the row. Every row added while the
  // list draws costs a redraw of it: turn drawing off around many (SetRedraw).
  bool AddRow(const std::string& text, const std::vector<std::string>& subItems,
              const std::string& tag);
  void RemoveAllRows();
  int RowCount() const;
  // The text of a row in a column (0 is the row's own text); empty for a row or column that
  // does not exist.
  std::string SubItem(int row, int column) const;
  std::string Text(int row) const { return SubItem(row, 0); }
  // Empty for a row that does not exist.
  std::string RowTag(int row) const;
  // The row's number: how many rows went in before it since the list was last emptied. It
  // stays with the row when the rows are sorted, so that a row can stand for the program's
  // own data. -1 for a row that does not exist.
  int RowNumber(int row) const;
  // False for a row that does not exist.
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // The selected row; -1 when none is.
  int SelectedRow() const;
  void SetSelectedRow(int row);

  // Off: changes are not drawn until it is turned on again, which draws the list once.
  void SetRedraw(bool on);

  // Puts the rows in the order of the texts of `column`, ascending, letter case aside.
  void SortByColumn(int column);

  // The user clicked a column's header (0 is the first column).
  std::function<void(int column)> ColumnClick;

  // A text of the program's own that goes with the whole list; the list does nothing with it.
  std::string Tag;

 protected:
  void OnCreated() override;
  bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  bool HasRow(int row) const { return row >= 0 && row < RowCount(); }
  bool HasColumn(int column) const {
    return column >= 0 && static_cast<size_t>(column) < columnKeys_.size();
  }
  // The list's own messages go straight to the system's list procedure: through the window
  // they would pass the control's subclass, which costs a trip to the window server per
  // message on some systems, and a list of thousands of rows takes many.
  LRESULT Call(UINT message, WPARAM wParam, LPARAM lParam) const;

  WNDPROC listProcedure_ = nullptr;
  bool checkboxes_ = false;
  bool fullRowSelect_ = false;
  std::vector<std::string> columnKeys_;  // one for each column, in order
  // By the number each row carries as its item data, which stays with the row when the rows
  // are sorted.
  std::vector<std::string> rowTags_;
};

}  // namespace platform
