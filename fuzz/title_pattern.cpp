// The title list's wildcard patterns against any title. Nothing overflows or runs away; a
// pattern without wildcards matches exactly its own text; a text matches itself written as a
// pattern with its wildcard characters in brackets; a leading "*" only widens a pattern (one
// whose brackets all close: an unclosed one makes the pattern plain text).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/Check.h"
#include "main/capture/TitlePattern.h"

namespace {

using fuzz::Check;
using sarvinel::MatchesPattern;

constexpr char kWildcards[] = "*?#[";

// The text as a pattern that matches only the text itself.
std::string Literal(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string(kWildcards).find(c) != std::string::npos) {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// Whether a "[" is never closed, which makes the whole pattern plain text.
bool HasUnclosedBracket(const std::string& pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '[') continue;
    i = pattern.find(']', i + 1);
    if (i == std::string::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string pattern = input.ConsumeRandomLengthString(512);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const bool matches = MatchesPattern(text, pattern);
  if (pattern.find_first_of(kWildcards) == std::string::npos) {
    Check(matches == (text == pattern), "plain text matches only itself");
  }
  if (matches && !HasUnclosedBracket(pattern))
    Check(MatchesPattern(text, "*" + pattern), "a leading star only widens");
  Check(MatchesPattern(text, Literal(text)), "a text matches itself as a literal pattern");
  Check(MatchesPattern(text, "*"), "a star matches everything");
  return 0;
}
