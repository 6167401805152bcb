/*
 * Pins the list-file rules down to the byte. ListLines splits read text into lines.
 * ParseStationList turns them into names, addresses and a chosen index from the stored station
 * name. ParseTitleList turns them into lower-cased patterns. ReadListFiles and ReadListFile read
 * the files from the program folder that ListsTestFolder sets. Each table row pairs raw file bytes
 * with the exact result, covering separators, trimming, comments and the order in which a station
 * is chosen.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "main/windows/Lists.h"
#include "tests/windows/ListsTestSupport.h"

using namespace sarvinel;
using sarvinel::testing::ListsTestFolder;

namespace {

// One row: the file bytes and stored name, then the expected table and the stream address of the
// chosen line.
struct StationCase {
  const char* what;
  std::string file;
  std::string stored;  // "Zadnja stanica"
  std::vector<std::string> names;
  std::vector<std::string> urls;
  // -1 when no line is usable.
  int chosen;
  std::string streamUrl;  // of the chosen station
};

}  // namespace

TEST(StationList, FileBytesGiveStationsAndTheChosenOne) {
  const std::string three =
      "http://a.example:8000|Alpha\r\n*http://b.example:8000|Beta\r\n"
      "http://c.example/live|Gamma\r\n";
  // The choice order traced by the rows: the last line whose name equals the stored name wins.
  // Failing that, an empty stored name falls back to the last * mark (row one picks Beta at 1). A
  // non-empty stored name found nowhere picks 0, ignoring the mark. Lines of four characters or
  // fewer after trimming are skipped, so "a:80" and "abc" go while "ab:80" stays.
  const StationCase cases[] = {
      {"the * mark is the default",
       three,
       "",
       {"Alpha", "Beta", "Gamma"},
       {"http://a.example:8000", "http://b.example:8000", "http://c.example/live"},
       1,
       "http://b.example:8000"},
      {"a stored name beats the * mark",
       three,
       "Gamma",
       {"Alpha", "Beta", "Gamma"},
       {"http://a.example:8000", "http://b.example:8000", "http://c.example/live"},
       2,
       "http://c.example/live"},
      {"a stored name found nowhere selects the first, not the mark",
       three,
       kStationListMissing,
       {"Alpha", "Beta", "Gamma"},
       {"http://a.example:8000", "http://b.example:8000", "http://c.example/live"},
       0,
       "http://a.example:8000"},
      {"the name compares case-sensitively",
       three,
       "gamma",
       {"Alpha", "Beta", "Gamma"},
       {"http://a.example:8000", "http://b.example:8000", "http://c.example/live"},
       0,
       "http://a.example:8000"},
      {"of two lines with the stored name the later wins",
       "http://one|Same\r\nhttp://two|Other\r\nhttp://three|Same\r\n",
       "Same",
       {"Same", "Other", "Same"},
       {"http://one", "http://two", "http://three"},
       2,
       "http://three"},
      {"of two marks the later wins",
       "*http://one|One\r\n*http://two|Two\r\nhttp://x|X",
       "",
       {"One", "Two", "X"},
       {"http://one", "http://two", "http://x"},
       1,
       "http://two"},
      {"an empty display name equals an empty stored name",
       "*http://one|One\r\nhttp://two|\r\n",
       "",
       {"One", ""},
       {"http://one", "http://two"},
       1,
       "http://two"},
      {"four characters are skipped, five kept, counted after trimming",
       "a:80\r\n   b:80   \r\nab:80\r\n",
       "",
       {"ab:80"},
       {"ab:80"},
       0,
       "ab:80"},
      {"a line without | is its own display name",
       "  http://x.example/stream  \r\n",
       "",
       {"http://x.example/stream"},
       {"http://x.example/stream"},
       0,
       "http://x.example/stream"},
      {"pieces after the second are ignored",
       "http://x| Name |extra|more",
       "",
       {"Name"},
       {"http://x"},
       0,
       "http://x"},
      {"spaces inside an address stay in the table, not in streamUrl",
       "http://x.example: 8000 / live | Spaced ",
       "",
       {"Spaced"},
       {"http://x.example: 8000 / live"},
       0,
       "http://x.example:8000/live"},
      {"line feeds alone do not end a line",
       "http://a|A\nhttp://b|B\n",
       "",
       {"A\nhttp://b"},
       {"http://a"},
       0,
       "http://a"},
      {"a lone carriage return ends a line",
       "http://a|A\rhttp://b|B",
       "",
       {"A", "B"},
       {"http://a", "http://b"},
       0,
       "http://a"},
      {"comment lines are skipped, also when indented",
       "; http://x|X\r\n   ;http://y|Y\r\nhttp://z|Z;\r\n",
       "",
       {"Z;"},
       {"http://z"},
       0,
       "http://z"},
      {"tabs are not trimmed", "\thttp://t|T\t\r\n", "", {"T\t"}, {"\thttp://t"}, 0, "\thttp://t"},
      {"spaces after the * mark are trimmed from the pieces",
       "http://a|A\r\n*  http://b | B",
       "",
       {"A", "B"},
       {"http://a", "http://b"},
       1,
       "http://b"},
      {"no usable line gives no station", "; only a comment\r\nabc\r\n\r\n", "", {}, {}, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // complete is true, so ListLines keeps a last line that has no line end.
    const StationTable table = ParseStationList(ListLines({c.file, true}), c.stored);
    EXPECT_EQ(table.names, c.names);
    EXPECT_EQ(table.urls, c.urls);
    EXPECT_EQ(table.chosen, c.chosen);
    // Skips the address check when chosen is -1, which would not index urls.
    if (table.chosen >= 0) {
      EXPECT_EQ(StreamUrlOf(table.urls[table.chosen]), c.streamUrl);
    }
  }
}

TEST(TitleList, LinesBecomeLowerCasedPatterns) {
  const std::string file =
      "  Artist*  \r\n;Comment\r\n\r\n     \r\n  ; indented comment\r\nFOO ?[A-Z]#\r\n\tTab\r\n"
      "\xC0 la carte\nNext";
  // Spaces are trimmed at both ends but tabs stay and are lowered with the rest. Blank, space-only
  // and comment lines, indented ones too, give no pattern. The lone \n stays inside the last
  // pattern because it does not end a line.
  EXPECT_EQ(ParseTitleList(ListLines({file, true})),
            (TitlePatternList{"artist*", "foo ?[a-z]#", "\ttab", "\xE0 la carte\nnext"}));
  // A file of comments only gives an empty list rather than no list.
  EXPECT_TRUE(ParseTitleList(ListLines({";one\r\n;two\r\n", true})).empty());
}

TEST(ListLines, AReadErrorKeepsOnlyTheLinesReadWhole) {
  // With complete false the unfinished last line "thr" is dropped; with true it is kept.
  EXPECT_EQ(ListLines({"one\r\ntwo\r\nthr", false}), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(ListLines({"one\r\ntwo\r\nthr", true}),
            (std::vector<std::string>{"one", "two", "thr"}));
  // \r\n and a lone \r end lines, a lone \n does not. The input splits into "one", then "\ntwo" up
  // to the lone \r, then an empty line before the final \r\n.
  EXPECT_EQ(ListLines({"one\r\n\ntwo\r\r\n", true}),
            (std::vector<std::string>{"one", "\ntwo", ""}));
}

TEST(ListFiles, EachListIsJudgedByItsOwnOpening) {
  ListsTestFolder folder;
  folder.Write(kTitleListFile, "Pattern*\r\n");
  // Only the title file exists, so stations stays empty while titles is read.
  ListFiles lists = ReadListFiles("");
  EXPECT_FALSE(lists.stations);
  ASSERT_TRUE(lists.titles);
  EXPECT_EQ(*lists.titles, TitlePatternList{"pattern*"});

  folder.Remove(kTitleListFile);
  folder.Write(kStationListFile, "http://a|A\r\n*http://b|B\r\n");
  // An empty stored name falls back to the * on B, giving chosen 1.
  lists = ReadListFiles("");
  EXPECT_FALSE(lists.titles);
  ASSERT_TRUE(lists.stations);
  EXPECT_EQ(lists.stations->names, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(lists.stations->chosen, 1);

  folder.Write(kTitleListFile, "; nothing but comments\r\n");
  // The stored name "A" beats the * on B, giving chosen 0, and the comment-only title file is
  // present but empty.
  lists = ReadListFiles("A");
  ASSERT_TRUE(lists.titles);
  EXPECT_TRUE(lists.titles->empty());
  EXPECT_EQ(lists.stations->chosen, 0);
}

TEST(ListFiles, AreReadFromTheProgramFolderWhileTheEditorHoldsThem) {
  ListsTestFolder folder;
  folder.Write(kStationListFile, "http://a|A");
  // ListFilePath resolves against the program folder that the ListsTestFolder set.
  EXPECT_EQ(ListFilePath(kStationListFile), folder.File(kStationListFile));
  // An editor that keeps the file open for writing does not hide it from the reader.
  HANDLE held = CreateFileA(folder.File(kStationListFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The holder has write access, so this open succeeds only if the reader in turn shares writing.
  const auto text = ReadListFile(folder.File(kStationListFile));
  CloseHandle(held);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->bytes, "http://a|A");
  EXPECT_TRUE(text->complete);
}
