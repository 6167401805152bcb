// The report list: rows keep their tags through a sort by a column's texts, and a click on a
// column's header reaches the program.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/ListView.h"
#include "tests/platform/TestForm.h"

namespace {

TEST(ListView, SortingByAColumnKeepsEachRowWhole) {
  platform::ListView list;
  TestForm form([&](TestForm& f) { ASSERT_TRUE(list.Create(f, {0, 0, 3000, 2000})); });
  ASSERT_TRUE(form.Load());
  ASSERT_TRUE(list.AddColumn("Id", 1000));
  ASSERT_TRUE(list.AddColumn("Name", 1000));
  list.SetRedraw(false);
  list.AddRow("9", {"b.exe"}, "nine");
  list.AddRow("10", {"A.exe"}, "ten");
  list.AddRow("2", {"c.exe"}, "two");
  list.SetRedraw(true);

  std::vector<int> clicked;
  list.ColumnClick = [&](int column) { clicked.push_back(column); };
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list.hWnd();
  click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list.hWnd()));
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 1;
  SendMessageA(form.hWnd(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(clicked, std::vector<int>{1});

  const auto rows = [&] {
    std::vector<std::string> seen;
    for (int row = 0; row < list.RowCount(); ++row)
      seen.push_back(list.Text(row) + " " + list.SubItem(row, 1) + " " + list.RowTag(row));
    return seen;
  };
  list.SortByColumn(1);  // letter case aside
  EXPECT_EQ(rows(), (std::vector<std::string>{"10 A.exe ten", "9 b.exe nine", "2 c.exe two"}));
  // Each row keeps the number it went in with, which can stand for the program's own data.
  std::vector<int> numbers;
  for (int row = 0; row <= list.RowCount(); ++row) numbers.push_back(list.RowNumber(row));
  EXPECT_EQ(numbers, (std::vector<int>{1, 0, 2, -1}));
  list.SortByColumn(0);  // numbers as texts
  EXPECT_EQ(rows(), (std::vector<std::string>{"10 A.exe ten", "2 c.exe two", "9 b.exe nine"}));

  list.SetSelectedRow(1);
  EXPECT_EQ(list.SelectedRow(), 1);
  list.RemoveAllRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.RowTag(0), "");
  EXPECT_TRUE(list.AddRow("new", {}, "fresh"));
  EXPECT_EQ(list.RowTag(0), "fresh");
  EXPECT_EQ(list.RowNumber(0), 0);

  platform::ListView unmade;
  EXPECT_FALSE(unmade.AddRow("none", {}, "no window"));
}

}  // namespace
