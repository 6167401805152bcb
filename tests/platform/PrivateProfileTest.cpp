// The update list is read once into memory; every answer must be the one the system's
// private-profile reader gives for the same file.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/PrivateProfile.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace {

// Asks the system reader with an empty default, so a missing key and an empty value both come back
// as "". The call returns the count of characters copied without the terminator, and the resize
// cuts the buffer to exactly that. The buffer holds 4095 characters plus the terminator, which is
// room for the 600-character case below.
std::string SystemValue(const std::string& file, const char* section, const char* key) {
  std::string buffer(4096, '\0');
  const DWORD n = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                           static_cast<DWORD>(buffer.size()), file.c_str());
  buffer.resize(n);
  return buffer;
}

// Each case is written to one file, and its text is also parsed in memory. Every query is then
// compared against the system reader. The expected answers come from the system at run time, so
// the table fixes no answer of its own for odd input such as quotes, line ends or UTF-16.
TEST(PrivateProfile, AnswersAsTheSystemsReader) {
  using Query = std::pair<const char*, const char*>;
  const struct Case {
    const char* what;
    std::string text;
    std::vector<Query> queries;
  } cases[] = {
      {"plain",
       "[List]\r\nCount=3\r\n[UpdateNAME]\r\nC:1=First\r\nC:2=Second\r\n",
       {{"List", "Count"},
        {"UpdateNAME", "C:1"},
        {"UpdateNAME", "C:2"},
        {"UpdateNAME", "C:3"},
        {"Missing", "C:1"}}},
      {"letter case of names",
       "[List]\r\ncount=7\r\n[updatename]\r\nc:1=x\r\n",
       {{"LIST", "COUNT"}, {"UpdateNAME", "C:1"}}},
      {"blanks around lines, names and values",
       "  [List]  \r\n  Count  =  4 2  \r\n\tKey\t=\tvalue\t\r\n",
       {{"List", "Count"}, {"List", "Key"}}},
      {"only the first section of a name counts",
       "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n",
       {{"A", "k"}, {"A", "j"}, {"B", "k"}}},
      {"only the first key of a name counts", "[A]\r\nk=1\r\nK=2\r\n", {{"A", "k"}}},
      {"quotes",
       "[A]\r\nd=\"quoted\"\r\ns='single'\r\nm=\"mixed'\r\no=\"\r\ne=\"\"\r\nh=\"a\"b\"\r\n",
       {{"A", "d"}, {"A", "s"}, {"A", "m"}, {"A", "o"}, {"A", "e"}, {"A", "h"}}},
      {"line ends",
       "[A]\rk=cr\r[B]\nk=lf\n\n[C]\r\n\r\nk=crlf",
       {{"A", "k"}, {"B", "k"}, {"C", "k"}}},
      {"equals signs and lines without one",
       "[A]\r\nk=a=b\r\nnovalue\r\n=empty name\r\nempty=\r\n",
       {{"A", "k"}, {"A", "novalue"}, {"A", "empty"}}},
      {"a header without its bracket is a key",
       "[A]\r\nk=1\r\n[B\r\nj=2\r\n",
       {{"A", "k"}, {"A", "j"}, {"B", "j"}}},
      {"the last bracket ends the name",
       "[A]x]\r\nk=1\r\n[B] tail\r\nk=2\r\n",
       {{"A]x", "k"}, {"B", "k"}}},
      {"keys before any section", "k=0\r\n[A]\r\nk=1\r\n", {{"A", "k"}}},
      {"a long value", "[A]\r\nk=" + std::string(600, 'v') + "\r\n", {{"A", "k"}}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[List]\r\nCount=5\r\n", {{"List", "Count"}}},
      {"UTF-16 with its mark", std::string("\xFF\xFE[\0L\0]\0\r\0\n\0k\0=\0v\0", 20), {{"L", "k"}}},
  };
  // A single file is reused, and each case overwrites it before it is read.
  testsupport::TempFolder folder;
  const std::string file = folder.File("list.ini");
  // The system's reader answers at all.
  testsupport::WriteFileText(file, cases[0].text);
  // Without this check, a reader that failed outright would return "" everywhere, and every query
  // for a missing key would still match.
  ASSERT_EQ(SystemValue(file, "List", "Count"), "3");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteFileText(file, c.text);
    // The profile is built from the same text that was just written, not from the file.
    const platform::PrivateProfile profile(c.text);
    for (const auto& [section, key] : c.queries) {
      SCOPED_TRACE(std::string(section) + " / " + key);
      EXPECT_EQ(profile.Value(section, key), SystemValue(file, section, key));
    }
  }
}

TEST(PrivateProfile, ReadsWhatTheListMeans) {
  // The expectations here are fixed by hand. There is a blank before the first header, spaces
  // around a value, spaces kept inside double quotes, and a second [list] section whose Count=9
  // loses to the first one.
  const platform::PrivateProfile list(
      " [List]\r\nCount = 2 \r\n[UpdateNAME]\r\nC:1=\"  Sarvinel  \"\r\n[list]\r\nCount=9\r\n");
  // Lower-case names still find "List" and "Count", and the value " 2 " is trimmed to "2".
  EXPECT_EQ(list.Value("list", "count"), "2");
  EXPECT_EQ(list.Value("UpdateNAME", "C:1"), "  Sarvinel  ");
  // A key that was never written reads as empty, just as the system reader's empty default gives.
  EXPECT_EQ(list.Value("UpdateNAME", "C:2"), "");
  // A profile made from no text answers empty for every query.
  EXPECT_EQ(platform::PrivateProfile().Value("List", "Count"), "");
}

}  // namespace
