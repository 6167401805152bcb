// Reading the update list: which outcome, which rows, which stamps are kept, and which items may
// never be offered.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "tests/support/FileText.h"
#include "tests/support/WhenPumped.h"
#include "tests/update/WizardFixture.h"
#include "update/Settings.h"
#include "update/UpdateList.h"
#include "update/UpdateLocation.h"
#include "update/modINI.h"

namespace {

using testsupport::FileExists;
using testsupport::WriteFileText;
using updater::frmMain1;

// A location is offered only when it begins with a backslash and, with either slash taken as a
// separator, names a file below the program folder. Doubled separators and "." are passed over,
// and ".." may step back only as far as the folder itself. Also refused are colons, question
// marks, device names such as CON, con.txt, LPT1 or "nul " with a trailing space (COM10.txt is a
// plain name), a component "..." or one ending in a dot, a trailing separator, and a location that
// names no file, such as "" or "\\" alone.
TEST(LocationStaysInside, OnlyFilesInsideTheProgramFolderAreOffered) {
  const struct {
    const char* location;
    // Whether the wizard may offer an item whose UpdateLOCATION value is `location`.
    bool offered;
  } cases[] = {
      {"\\Sarvinel.exe", true},
      {"\\sub\\file.dll", true},
      {"\\..\\evil.exe", false},
      {"\\sub\\..\\..\\evil.exe", false},
      {"\\sub\\..\\ok.txt", true},
      {"no-backslash.exe", false},
      {"\\\\double\\sep.txt", true},
      {"\\\\\\\\double\\\\sep.txt", true},
      {"\\a/../../b", false},
      {"\\a/b/../c.txt", true},
      {"/sub/file.dll", false},
      {"\\x.exe:stream", false},
      {"\\CON", false},
      {"\\sub\\con.txt", false},
      {"\\LPT1", false},
      {"\\nul ", false},
      {"\\COM10.txt", true},
      {"\\COM\xB9", false},
      {"\\sub\\lpt\xB3.txt", false},
      {"\\.\\Stanice.txt", true},
      {"", false},
      {"\\", false},
      {"\\sub\\..", false},
      {"\\sub\\", false},
      {"\\...\\x.txt", false},
      {"\\sub.\\x.txt", false},
      {"\\C:\\windows\\evil.exe", false},
      {"\\what?.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Location \"") + c.location + "\"");
    EXPECT_EQ(updater::LocationStaysInside(c.location), c.offered);
  }
}

// LocationFolders gives the folders that hold the file, outermost first and in normalized form:
// doubled separators and "." are dropped, forward slashes become backslashes and ".." is resolved,
// so "\\a\\b\\..\\c.txt" needs only "\\a". A file at the root needs none. A location that
// LocationStaysInside refuses yields an empty list, as the last four cases show.
TEST(LocationFolders, TheFoldersThatHoldTheTargetOutermostFirst) {
  using Folders = std::vector<std::string>;
  const struct {
    const char* location;
    Folders folders;
  } cases[] = {
      {"\\Sarvinel.exe", {}},
      {"\\Plugins\\new.dll", {"\\Plugins"}},
      {"\\Plugins\\Novi\\new.dll", {"\\Plugins", "\\Plugins\\Novi"}},
      {"\\\\a//b\\.\\c.txt", {"\\a", "\\a\\b"}},
      {"\\a\\..\\b\\c.txt", {"\\b"}},
      {"\\a\\b\\..\\c.txt", {"\\a"}},
      // Nothing is made for an item that is never offered.
      {"\\..\\Plugins\\evil.dll", {}},
      {"\\sub\\con\\x.dll", {}},
      {"\\Plugins\\", {}},
      {"Plugins\\new.dll", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Location \"") + c.location + "\"");
    EXPECT_EQ(updater::LocationFolders(c.location), c.folders);
  }
}

// Reads lists without the network; each helper looks at the wizard that Open made last, through
// the fixture's wizard pointer.
class UpdateListTest : public WizardFixture {
 protected:
  // The wizard as it is when the list download has ended with `list` (nullptr: no file).
  frmMain1& ListArrived(const char* list) {
    // Open replaces any earlier wizard, so each call starts from a fresh window.
    frmMain1& w = Open();
    // The timer is stopped so that its real tick cannot start a download of its own while the test
    // reads the list.
    w.tmrDownloadUpdates.SetEnabled(false);
    w.CurrentPhase = updater::PhaseUpdateList;
    if (list) WriteFileText(updater::TempListFile(), list);
    // Called as the downloader would call it when the list has arrived. With the phase set to the
    // list, it reads the temporary list file; with no file written, it finds nothing.
    w.DL1_Completed(0, "Id");
    return w;
  }

  // Boils the wizard's state down to one string. It is the finish page's heading once finished,
  // and "choosing" only when the list page is up with Next enabled and the status asking for a
  // choice. Otherwise it is "?", which matches no case.
  std::string Outcome() const {
    if (wizard->CurrentPhase == updater::PhaseFinished) return wizard->lblInfo[3].Caption();
    if (wizard->lvData.Visible() && wizard->cmdNext.Enabled() &&
        wizard->lblUpdateStatus.Caption() == "Odaberi update.")
      return "choosing";
    return "?";
  }

  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < wizard->lvData.RowCount(); ++i) names.push_back(wizard->lvData.Text(i));
    return names;
  }

  // The date key of a stamp section in settings.cfg; the cases expect "" where the section or the
  // file is missing.
  std::string Stored(const char* section) const {
    return updater::ReadINI(section, "date", updater::SettingsFile());
  }
};

// The finish page's headings: kServerNotFound when no usable list was read, kNoUpdates when a list
// was read but offers nothing new.
constexpr char kServerNotFound[] = "Nema updates.";
constexpr char kNoUpdates[] = "Nema novih updates.";

TEST_F(UpdateListTest, OutcomesRowsAndStoredStamps) {
  // Read across the cases: a count that is not a number, or is above 32767, counts as no list.
  // Count=0 and stamps that are equal case-sensitively finish with no updates, but "00" and any
  // negative count show an empty list. A missing row is skipped, and a row whose location climbs
  // out is dropped. Stamps are stored only when the list page shows.
  const struct Case {
    const char* what;
    const char* list;      // nullptr: nothing arrived
    const char* settings;  // nullptr: no settings.cfg
    const char* outcome;
    std::vector<std::string> rows;
    const char* storedStamp;
    const char* storedExpiry;
  } cases[] = {
      {"no list and no settings file", nullptr, nullptr, kServerNotFound, {}, "", ""},
      {"an answer that is no list", "<html>Not Found</html>", nullptr, kServerNotFound, {}, "", ""},
      {"a count that is no number",
       "[List]\r\nCount=abc\r\n[UpdateDate]\r\ndate=5\r\n",
       nullptr,
       kServerNotFound,
       {},
       "",
       ""},
      {"count 0 with items present",
       "[List]\r\nCount=0\r\n[UpdateDate]\r\ndate=5\r\n[UpdateNAME]\r\nC:1=A\r\n"
       "[UpdateLOCATION]\r\nC:1=\\a.txt\r\n",
       nullptr,
       kNoUpdates,
       {},
       "",
       ""},
      {"stamp equal to the stored one",
       kThreeItemList,
       "[UpdateDate]\r\ndate=Dec-2026\r\n",
       kNoUpdates,
       {},
       "Dec-2026",
       ""},
      {"stamp differing only in case",
       kThreeItemList,
       "[UpdateDate]\r\ndate=DEC-2026\r\n",
       "choosing",
       {"Sarvinel 1.0.22", "Stanice", "Naslovi"},
       "Dec-2026",
       "2027-06-30"},
      {"no stamp on either side",
       "[List]\r\nCount=1\r\n[UpdateNAME]\r\nC:1=A\r\n[UpdateLOCATION]\r\nC:1=\\a.txt\r\n",
       nullptr,
       kNoUpdates,
       {},
       "",
       ""},
      {"count 00",
       "[List]\r\nCount=00\r\n[UpdateDate]\r\ndate=7\r\n[UpdateExpireDate]\r\ndate=8\r\n",
       nullptr,
       "choosing",
       {},
       "7",
       "8"},
      // A negative count is a list of nothing, shown as such.
      {"count -1 with an item present",
       "[List]\r\nCount=-1\r\n[UpdateDate]\r\ndate=7\r\n[UpdateExpireDate]\r\ndate=8\r\n"
       "[UpdateNAME]\r\nC:1=A\r\n[UpdateLOCATION]\r\nC:1=\\a.txt\r\n",
       nullptr,
       "choosing",
       {},
       "7",
       "8"},
      {"count -5",
       "[List]\r\nCount=-5\r\n[UpdateDate]\r\ndate=7\r\n",
       nullptr,
       "choosing",
       {},
       "7",
       ""},
      {"count -99999999999999",
       "[List]\r\nCount=-99999999999999\r\n[UpdateDate]\r\ndate=7\r\n",
       nullptr,
       "choosing",
       {},
       "7",
       ""},
      {"count above the most rows",
       "[List]\r\nCount=32768\r\n[UpdateDate]\r\ndate=7\r\n",
       nullptr,
       kServerNotFound,
       {},
       "",
       ""},
      {"count 100000",
       "[List]\r\nCount=100000\r\n[UpdateDate]\r\ndate=7\r\n",
       nullptr,
       kServerNotFound,
       {},
       "",
       ""},
      {"count 2 with only C:1",
       "[List]\r\nCount=2\r\n[UpdateDate]\r\ndate=9\r\n[UpdateNAME]\r\nC:1=A\r\n"
       "[UpdateLOCATION]\r\nC:1=\\a.txt\r\n",
       nullptr,
       "choosing",
       {"A"},
       "9",
       ""},
      {"an item that climbs out of the folder",
       "[List]\r\nCount=3\r\n[UpdateDate]\r\ndate=9\r\n[UpdateNAME]\r\nC:1=A\r\nC:2=Evil\r\nC:3="
       "C\r\n"
       "[UpdateLOCATION]\r\nC:1=\\a.txt\r\nC:2=\\..\\evil.exe\r\nC:3=\\c.txt\r\n",
       nullptr,
       "choosing",
       {"A", "C"},
       "9",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Deleting settings.cfg also drops the fixture's server address, which these cases never need
    // since ListArrived fetches nothing.
    DeleteFileA(updater::SettingsFile().c_str());
    if (c.settings) WriteFileText(updater::SettingsFile(), c.settings);
    ListArrived(c.list);
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(RowNames(), c.rows);
    EXPECT_EQ(Stored("UpdateDate"), c.storedStamp);
    EXPECT_EQ(Stored("UpdateExpireDate"), c.storedExpiry);
    // The temporary list is gone after every outcome, whether it was read or not.
    EXPECT_FALSE(FileExists(updater::TempListFile()));
    if (!c.settings && std::string(c.outcome) != "choosing") {
      EXPECT_FALSE(FileExists(updater::SettingsFile()));  // nothing is stored before a list shows
    }
  }
}

TEST_F(UpdateListTest, ValuesAreCutTo254Characters) {
  // 300 characters, so that the cut shows: the row keeps the first 254 and loses the last 46.
  const std::string name(300, 'n');
  const std::string list =
      "[List]\r\nCount=1\r\n[UpdateDate]\r\ndate=1\r\n[UpdateNAME]\r\nC:1=" + name +
      "\r\n[UpdateLOCATION]\r\nC:1=\\a.txt\r\n";
  frmMain1& w = ListArrived(list.c_str());
  ASSERT_EQ(w.lvData.RowCount(), 1);
  EXPECT_EQ(w.lvData.Text(0), name.substr(0, 254));
}

// The list of the most rows is read from memory, and the window answers while the rows go in:
// a message posted when the rows start arriving is handled before the last of them.
TEST_F(UpdateListTest, TheLongestListShowsWhileTheWindowAnswers) {
  // 32767 items, the largest count still accepted (32768 finishes as no list in the case table),
  // each with a name, a location and an address.
  std::string names = "[UpdateNAME]\r\n", locations = "[UpdateLOCATION]\r\n",
              addresses = "[UpdateADDRESS]\r\n";
  for (int i = 1; i <= 32767; ++i) {
    const std::string key = "C:" + std::to_string(i) + "=";
    names += key + "Item " + std::to_string(i) + "\r\n";
    locations += key + "\\files\\f" + std::to_string(i) + ".txt\r\n";
    addresses += key + "http://127.0.0.1/f" + std::to_string(i) + "\r\n";
  }
  server.Serve(kListPath, "[List]\r\nCount=32767\r\n[UpdateDate]\r\ndate=big\r\n" + names +
                              locations + addresses);
  frmMain1& w = Open();
  std::optional<testsupport::WhenPumped> answer;
  int rowsWhenAnswered = -1;
  std::vector<std::string> asked;
  // Every box is answered No and its title kept, so Cancel never ends the program; the test then
  // expects exactly one box and ended still at 0.
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    asked.push_back(request.title);
    return IDNO;
  });
  // The wizard's handler is wrapped so that the pumped action is armed just before the rows are
  // read. The action notes how many rows are in and presses Cancel, which the answerer declines.
  w.DL1.Completed = [&](int32_t bytes, const std::string& id) {
    answer.emplace([&] {
      rowsWhenAnswered = w.lvData.RowCount();
      w.cmdCancel_Click();  // answered No: the reading goes on
    });
    w.DL1_Completed(bytes, id);
  };
  FetchList();

  EXPECT_EQ(Outcome(), "choosing");
  ASSERT_EQ(w.lvData.RowCount(), 32767);
  EXPECT_EQ(w.lvData.Text(32766), "Item 32767");
  EXPECT_EQ(w.lvData.SubItem(32766, 2), "\\files\\f32767.txt");
  // A count strictly between 0 and 32767 shows that the message was handled while rows were still
  // being added.
  EXPECT_GT(rowsWhenAnswered, 0);
  EXPECT_LT(rowsWhenAnswered, 32767);
  EXPECT_EQ(asked, std::vector<std::string>{"Prekini Update?"});
  EXPECT_EQ(ended, 0);
}

TEST_F(UpdateListTest, OfferedRowsEndToEndAndNotAgainOnTheNextRun) {
  frmMain1& w = OpenOnListPage();
  ASSERT_EQ(w.lvData.RowCount(), 3);
  // The expected row for each item: the name in column 0, then description, location and process
  // name in columns 1 to 3, with the address kept as the row's tag. Only item 1 has a ProcessName,
  // so the others show an empty column 3.
  const struct {
    const char* name;
    const char* description;
    const char* location;
    const char* process;
    const char* address;
  } rows[] = {
      {"Sarvinel 1.0.22", "Nova verzija programa", "\\Sarvinel.exe", "Sarvinel.exe",
       "http://127.0.0.1/a.exe"},
      {"Stanice", "Nova lista stanica", "\\Stanice.txt", "", "http://127.0.0.1/b.txt"},
      {"Naslovi", "Nova lista naslova", "\\Naslovi.txt", "", "http://127.0.0.1/c.txt"},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.lvData.Text(i), rows[i].name);
    EXPECT_EQ(w.lvData.SubItem(i, 1), rows[i].description);
    EXPECT_EQ(w.lvData.SubItem(i, 2), rows[i].location);
    EXPECT_EQ(w.lvData.SubItem(i, 3), rows[i].process);
    EXPECT_EQ(w.lvData.RowTag(i), rows[i].address);
    EXPECT_FALSE(w.lvData.Checked(i));
  }
  EXPECT_EQ(w.lblUpdateMessage.Caption(), "Hvala sto koristite Sarvinel.");
  EXPECT_EQ(Stored("UpdateDate"), "Dec-2026");
  EXPECT_EQ(Stored("UpdateExpireDate"), "2027-06-30");
  EXPECT_FALSE(FileExists(updater::TempListFile()));
  // The server's address in settings.cfg survives the stamps written beside it.
  EXPECT_EQ(updater::LoadSettings().UpdateServer, server.HostAndPort());
  w.cmdNext_Click();  // nothing ticked: the user has chosen, the list is done with

  // The stored stamp Dec-2026 now equals the served one, so this second run finishes with no
  // updates, although the server answered both requests.
  Open();  // the next run of the program
  FetchList();
  ExpectFinished("Nema novih updates.", "Nema novih updates.", kNoUpdatesMessage);
  EXPECT_EQ(server.RequestCount(kListPath), 2);
}

}  // namespace
