// The title filter: which titles get a recording file.
#include <gtest/gtest.h>

#include "main/capture/TitleFilter.h"

namespace sarvinel {
namespace {

struct PatternCase {
  const char* text;
  const char* pattern;
  bool matches;
};

TEST(MatchesPattern, Wildcards) {
  const PatternCase cases[] = {
      {"abc", "abc", true},
      {"abc", "ab", false},  // the whole text must match
      {"ab", "abc", false},
      {"abc", "ABC", false},  // by character code
      {"", "*", true},
      {"anything at all", "*", true},
      {"ac", "a*c", true},
      {"abxbc", "a*c", true},
      {"abcd", "a*c", false},
      {"mississippi", "*sip*", true},
      {"mississippi", "m*iss*pi", true},
      {"aaa", "a*a*a*a", false},
      {"abc", "a**c", true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"", "?", false},
      {"track 7", "track #", true},
      {"track x", "track #", false},
      {"track 12", "track #", false},
      // "#" is every digit and nothing beside them in the character table.
      {"0", "#", true},
      {"1", "#", true},
      {"2", "#", true},
      {"3", "#", true},
      {"4", "#", true},
      {"5", "#", true},
      {"6", "#", true},
      {"7", "#", true},
      {"8", "#", true},
      {"9", "#", true},
      {"/", "#", false},
      {":", "#", false},
      {"b", "[a-c]", true},
      {"d", "[a-c]", false},
      {"d", "[!a-c]", true},
      {"b", "[!a-c]", false},
      {"x", "[a-cx]", true},
      {"-", "[a-]", true},  // a hyphen at either end is itself
      {"-", "[-a]", true},
      {"!", "[a!]", true},  // "!" anywhere but first is itself
      {"*", "[*]", true},   // brackets make wildcards plain
      {"x", "[*]", false},
      {"?", "[?]", true},
      {"#", "[#]", true},
      {"[", "[[]", true},
      {"a]", "a]", true},     // "]" outside a list is itself
      {"b", "[c-a]", false},  // a range upper bound first holds nothing
      {"ab", "a[]b", true},   // an empty list stands for nothing
      {"\xE4", "[\xE0-\xEF]", true},
      {"z", "[\xE0-\xEF]", false},
      // A "[" that is never closed: the pattern is plain text.
      {"ab[c", "ab[c", true},
      {"abxc", "ab[c", false},
      {"a*[", "a*[", true},
      {"abc[", "a*[", false},
      {"[!", "[!", true},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches)
        << "\"" << c.text << "\" against \"" << c.pattern << "\"";
  }
}

TEST(TitleMatchesList, EveryTitleWithoutAFilter) {
  const TitlePatternList patterns = {"madonna*"};
  EXPECT_TRUE(TitleMatchesList("Queen - Innuendo", false, patterns));  // box unchecked
  EXPECT_TRUE(TitleMatchesList("Queen - Innuendo", true, {}));         // no patterns
  EXPECT_FALSE(TitleMatchesList("Queen - Innuendo", true, patterns));
}

TEST(TitleMatchesList, LowerCasedTitleAgainstEachPattern) {
  const TitlePatternList patterns = {"madonna*", "*[!a-z]live", "\xE4rzte*"};
  EXPECT_TRUE(TitleMatchesList("MADONNA - Frozen", true, patterns));
  EXPECT_TRUE(TitleMatchesList("Queen 1986 Live", true, patterns));  // the second pattern
  EXPECT_TRUE(TitleMatchesList("\xC4RZTE - Junge", true, patterns));
  EXPECT_FALSE(TitleMatchesList("Queenlive", true, patterns));
  EXPECT_FALSE(TitleMatchesList("The Madonna Show", true, patterns));
}

}  // namespace
}  // namespace sarvinel
