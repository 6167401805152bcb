// The process list that the installation ends programs from: its rows, its sort, and the box
// that a failed enumeration shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "update/frmProcesses.h"

namespace {

using updater::frmProcesses;
using updater::ProcessEnumeration;

// The list as the load makes it, kept for the test to read instead of being unloaded.
class ListedProcesses : public frmProcesses {
 public:
  using frmProcesses::frmProcesses;

 protected:
  // Only the refresh runs on load, so the rows it fills stay in the list while the test reads
  // them.
  void Form_Load() override { RefreshProcesses(); }
};

class ProcessesTest : public testing::Test {
 protected:
  // Clears the enumeration hook after each test, so the fakes one test sets do not carry over into
  // the next.
  void TearDown() override { frmProcesses::SetEnumerationForTesting({}); }

  // Joins the first four columns of each row with "|", so an empty cell shows as two bars in a
  // row, as in "1|77||\\".
  std::vector<std::string> Rows(const frmProcesses& form) const {
    std::vector<std::string> rows;
    for (int row = 0; row < form.lvProcesses.RowCount(); ++row) {
      std::string text;
      for (int column = 0; column < 4; ++column)
        text += (column ? "|" : "") + form.lvProcesses.SubItem(row, column);
      rows.push_back(text);
    }
    return rows;
  }

  // Handed to each form by reference; the tests check that it keeps the value they gave it, which
  // shows that no program was ended.
  std::string flag;
};

// Records of the test's own, given back through a free that counts.
int freed = 0;
// Filled by FakeEnumeration on each call; SECURITY_MAX_SID_SIZE bytes hold the largest SID that
// CreateWellKnownSid can write.
BYTE systemSid[SECURITY_MAX_SID_SIZE];
wchar_t idleName[] = L"Idle";
wchar_t sarvinelName[] = L"Sarvinel.exe";
// Each record lists session, process ID, name and user SID, in that order: the idle process with
// no SID, a process owned by the local system, and a process with neither name nor SID.
WTS_PROCESS_INFOW records[] = {
    {1, 0, idleName, nullptr},
    {2, 1234, sarvinelName, systemSid},
    {1, 77, nullptr, nullptr},
};

// Hands back the static records rather than allocated ones, so the hook's free only counts calls
// and releases nothing.
BOOL FakeEnumeration(PWTS_PROCESS_INFOW* list, DWORD* count) {
  DWORD size = sizeof systemSid;
  CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &size);
  *list = records;
  *count = 3;
  return TRUE;
}

TEST_F(ProcessesTest, RowsTellSessionProcessNameAndAccount) {
  frmProcesses::SetEnumerationForTesting({&FakeEnumeration, [](PVOID) { ++freed; }});
  freed = 0;
  ListedProcesses form("nothing.exe", flag);
  ASSERT_TRUE(form.Load());
  // The list is given back exactly once per load.
  EXPECT_EQ(freed, 1);
  char caption[32] = {};
  GetWindowTextA(form.hWnd(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Processes");
  EXPECT_FALSE(IsWindowVisible(form.hWnd()));
  // Each column has its header and the key the program finds it by.
  const struct {
    const char* header;
    const char* key;
  } columns[] = {{"Session ID", "SessionID"},
                 {"Process ID", "ProcessID"},
                 {"Process Name", "ProcessName"},
                 {"User ID", "UserID"}};
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(form.lvProcesses.ColumnHeader(column), columns[column].header);
    EXPECT_EQ(form.lvProcesses.ColumnKey(column), columns[column].key);
    EXPECT_EQ(form.lvProcesses.ColumnIndex(columns[column].key), column);
  }
  // Past the fourth column, the key comes back empty.
  EXPECT_EQ(form.lvProcesses.ColumnKey(4), "");
  // The lookup matches keys only, so the header text "Process Name" is not found and gives -1.
  for (const char* unknown : {"", "Process Name"})
    EXPECT_EQ(form.lvProcesses.ColumnIndex(unknown), -1) << unknown;

  const std::string system = frmProcesses::GetUserName(systemSid);
  // A row with no SID shows a bare "\\", so this proves the system SID was resolved to a name.
  EXPECT_NE(system, "\\");
  // Process ID 0 is listed as "System Idle Process" whatever its record says, and a null name
  // leaves the cell empty.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"1|0|System Idle Process|\\",
                                                  "2|1234|Sarvinel.exe|" + system, "1|77||\\"}));
  // A click on "Process ID" sorts its numbers as texts.
  form.lvProcesses_ColumnClick(1);
  // Compared as text, the IDs sort as "0", "1234", "77", so the session-2 row moves to index 1.
  // Compared as numbers, 77 would come before 1234.
  EXPECT_EQ(form.lvProcesses.Text(1), "2");
  EXPECT_EQ(form.lvProcesses.SubItem(2, 1), "77");
  EXPECT_TRUE(flag.empty());
}

TEST_F(ProcessesTest, AFailedEnumerationIsToldAndEndsNothing) {
  // Error 1722 is set here so that it reappears in the title of the box.
  frmProcesses::SetEnumerationForTesting({[](PWTS_PROCESS_INFOW*, DWORD*) -> BOOL {
                                            SetLastError(RPC_S_SERVER_UNAVAILABLE);
                                            return FALSE;
                                          },
                                          [](PVOID) { ++freed; }});
  freed = 0;
  std::vector<platform::MessageBoxRequest> shown;
  // Records each box and answers OK, so no real box waits for a click.
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request);
    return IDOK;
  });
  flag = "kept";
  frmProcesses form("Sarvinel.exe", flag);
  EXPECT_FALSE(form.Load());  // it unloads itself
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Error occurred calling WTSEnumerateProcesses.  Check the Platform SDK error codes "
            "in the MSDN Documentation for more information.");
  EXPECT_EQ(shown[0].title, "Error 1722");
  EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_OK | MB_ICONERROR));
  // No list came back, so nothing is freed.
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(flag, "kept");
}

}  // namespace
