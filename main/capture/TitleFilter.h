#pragma once
// Which titles get a recording file when the user restricts recording to a list of patterns.
#include <string_view>

#include "main/capture/TitlePattern.h"

namespace sarvinel {

// Whether a file is to be opened for `title`: always when the filter is off or there are no
// patterns, else when the lower-cased title matches one of the (lower-cased) patterns.
bool TitleMatchesList(std::string_view title, bool useTitleList, const TitlePatternList& patterns);

}  // namespace sarvinel
