#pragma once
// Which titles get a recording file when the user restricts recording to a list of patterns.
#include <string_view>

#include "main/windows/Lists.h"

namespace sarvinel {

// Whether `text` as a whole matches `pattern`, compared by character code: "*" any run of
// characters (also none), "?" one character, "#" one digit, "[a-cx]" one character of the list,
// "[!a-cx]" one character not in it. A "[" that is never closed makes the whole pattern plain
// text, which then matches only itself; no pattern is ever an error.
bool MatchesPattern(std::string_view text, std::string_view pattern);

// Whether a file is to be opened for `title`: always when the filter is off or there are no
// patterns, else when the lower-cased title matches one of the (lower-cased) patterns.
bool TitleMatchesList(std::string_view title, bool useTitleList, const TitlePatternList& patterns);

}  // namespace sarvinel
