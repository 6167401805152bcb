#pragma once
// The wildcard patterns of the title list, matched against a title.
#include <string>
#include <string_view>
#include <vector>

namespace sarvinel {

// The patterns of the title list, lower-cased, in file order.
using TitlePatternList = std::vector<std::string>;

// Whether `text` as a whole matches `pattern`, compared by character code: "*" any run of
// characters (also none), "?" one character, "#" one digit, "[a-cx]" one character of the list,
// "[!a-cx]" one character not in it. A "[" that is never closed makes the whole pattern plain
// text, which then matches only itself; no pattern is ever an error.
bool MatchesPattern(std::string_view text, std::string_view pattern);

}  // namespace sarvinel
