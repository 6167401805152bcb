/*
 * Lower-cases the title once and tests it against each pattern in turn, returning on the first
 * match.
 */
#include "main/capture/TitleFilter.h"

#include "platform/Text.h"

namespace sarvinel {

bool TitleMatchesList(std::string_view title, bool useTitleList, const TitlePatternList& patterns) {
  if (!useTitleList || patterns.empty()) return true;
  const std::string lower = platform::LowerCaseAnsi(title);
  for (const std::string& pattern : patterns) {
    if (MatchesPattern(lower, pattern)) return true;
  }
  return false;
}

}  // namespace sarvinel
