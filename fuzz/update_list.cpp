// The update list read once into memory from any bytes. Nothing overflows; every answer is the
// one that reading the text from its start gives (the first section of a name, its first key of
// a name, letter case not counting); asking again, or in other letter case, gives the same
// answer; no value is longer than the file or reaches past its line; the list's values are cut
// to their longest; and a text answers the same when it comes in UTF-8 or UTF-16 with its mark.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/Check.h"
#include "platform/PrivateProfile.h"
#include "platform/Text.h"
#include "update/modINI.h"

namespace {

using fuzz::Check;
using platform::LowerCaseAnsi;
using platform::PrivateProfile;
using platform::UpperCaseAnsi;
using Query = std::pair<std::string, std::string>;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
// Each query is read from the start of the text again: enough of them to reach every line of an
// ordinary input, few enough to keep the runs fast.
constexpr size_t kMostQueries = 48;

std::string_view WithoutBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Calls `take` with each line of `text`, blanks around it removed, until it returns false.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = std::min(rest.find('\r'), rest.find('\n'));
    if (!take(WithoutBlanks(rest.substr(0, end)))) return;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

bool IsSectionLine(std::string_view line) {
  return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

std::string_view SectionName(std::string_view line) { return line.substr(1, line.rfind(']') - 1); }

// The value as a reader that starts from the top of the text for every question finds it.
std::string ReadFromStart(std::string_view text, const Query& query) {
  const std::string section = LowerCaseAnsi(query.first);
  const std::string key = LowerCaseAnsi(query.second);
  bool inSection = false;
  bool leftSection = false;
  std::string value;
  ForEachLine(text, [&](std::string_view line) {
    if (IsSectionLine(line)) {
      leftSection = inSection;
      inSection = !leftSection && LowerCaseAnsi(SectionName(line)) == section;
      return !leftSection;
    }
    if (!inSection || line.empty()) return true;
    const size_t equals = line.find('=');
    if (LowerCaseAnsi(WithoutBlanks(line.substr(0, equals))) != key) return true;
    if (equals != std::string_view::npos) {
      std::string_view found = WithoutBlanks(line.substr(equals + 1));
      const bool quoted =
          found.size() > 1 && (found[0] == '"' || found[0] == '\'') && found.back() == found[0];
      value = quoted ? found.substr(1, found.size() - 2) : found;
    }
    return false;
  });
  return value;
}

// The questions worth asking of a text: every section and key it names, as written, and the
// list's own.
std::set<Query> QueriesOf(std::string_view text) {
  std::set<Query> queries = {{"List", "Count"}, {"UpdateNAME", "C:1"}, {"", ""}};
  std::string section;
  ForEachLine(text, [&](std::string_view line) {
    if (IsSectionLine(line)) section = SectionName(line);
    queries.emplace(section, WithoutBlanks(line.substr(0, line.find('='))));
    return queries.size() < kMostQueries;
  });
  return queries;
}

// The text's bytes as the characters of the ANSI code page, in UTF-8 and in UTF-16 with their
// marks (the native stand-in's ANSI code page gives each byte the character of its number).
std::string AsUtf8(std::string_view text) {
  std::string utf8(kUtf8Mark);
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | code >> 6);
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

std::string AsUtf16(std::string_view text) {
  std::string utf16(kUtf16Mark);
  for (const char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  return utf16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool marked = bytes.starts_with(kUtf8Mark) || bytes.starts_with(kUtf16Mark);
  const PrivateProfile list(bytes);
  const PrivateProfile utf8(marked ? std::string() : AsUtf8(bytes));
  const PrivateProfile utf16(marked ? std::string() : AsUtf16(bytes));

  for (const Query& query : QueriesOf(bytes)) {
    const auto& [section, key] = query;
    const std::string value = list.Value(section, key);
    Check(value.size() <= bytes.size(), "a value is never longer than the file");
    Check(value.find_first_of("\r\n") == std::string::npos, "a value ends with its line");
    Check(list.Value(section, key) == value, "asking again gives the same answer");
    Check(list.Value(UpperCaseAnsi(section), LowerCaseAnsi(key)) == value &&
              list.Value(LowerCaseAnsi(section), UpperCaseAnsi(key)) == value,
          "letter case of names does not count");
    Check(updater::ReadINI(list, section, key) == value.substr(0, updater::kLongestValue),
          "the list's values are cut to their longest");
    if (marked) continue;
    Check(value == ReadFromStart(bytes, query), "the answer is the one read from the start");
    Check(utf8.Value(section, key) == value, "UTF-8 with its mark answers the same");
    Check(utf16.Value(section, key) == value, "UTF-16 with its mark answers the same");
  }
  return 0;
}
