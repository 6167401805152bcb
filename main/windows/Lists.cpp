/*
 * Reads the two list files in the program folder and turns them into a station table and a list of
 * title patterns. ReadListFile loads the raw bytes and records whether reading reached the end of
 * the file. ListLines cuts those bytes into lines at carriage returns. ParseStationList and
 * ParseTitleList skip comment lines and build their results from the rest. ReadListFiles runs this
 * chain once for each file, and a file that cannot be opened leaves its list absent.
 */
#include "main/windows/Lists.h"

#include <windows.h>

#include <algorithm>

#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace sarvinel {
namespace {

// A station line shorter than this cannot be a usable address and is skipped.
constexpr size_t kShortestStationLine = 5;
constexpr DWORD kReadChunk = 4096;

// Used on a trimmed line, so a line of spaces counts as empty and a ';' after leading spaces still
// marks a comment.
bool IsCommentOrEmpty(const std::string& line) { return line.empty() || line.front() == ';'; }

}  // namespace

std::string ListFilePath(const char* fileName) {
  return platform::ProgramFolder() + "\\" + fileName;
}

std::optional<ListFileText> ReadListFile(const std::string& path) {
  // Shared for writing too: the editor may still hold the file when the lists are reloaded.
  const platform::OwnedHandle file = platform::OpenFileForReading(path);
  if (!file) return std::nullopt;
  ListFileText text;
  char chunk[kReadChunk];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, kReadChunk, &got, nullptr)) {
      text.complete = false;
      break;
    }
    // A successful read of zero bytes is the end of the file.
    if (got == 0) break;
    text.bytes.append(chunk, got);
  }
  return text;
}

std::vector<std::string> ListLines(const ListFileText& file) {
  std::vector<std::string> lines;
  const std::string& bytes = file.bytes;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t cr = bytes.find('\r', start);
    if (cr == std::string::npos) {
      // A last line without a carriage return is kept only when the read finished, because a
      // broken-off read may have cut it short.
      if (file.complete) lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, cr - start));
    start = cr + 1;
    // Example: "a\r\nb\rc" gives "a", "b" and "c"; a file ending in "\r\n" gives no empty last
    // line.
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

StationTable ParseStationList(const std::vector<std::string>& lines,
                              std::string_view storedStation) {
  StationTable table;
  int chosen = -1;
  for (const std::string& raw : lines) {
    std::string line = platform::TrimSpaces(raw);
    // The length check runs before the '*' is removed, so the mark counts toward the five
    // characters.
    if (line.size() < kShortestStationLine || line.front() == ';') continue;
    const bool marked = line.front() == '*';
    // The rest after the mark stands as it is; its pieces are trimmed below.
    if (marked) line.erase(0, 1);

    const size_t bar = line.find('|');
    std::string url = platform::TrimSpaces(std::string_view(line).substr(0, bar));
    std::string name = url;
    if (bar != std::string::npos) {
      const size_t nextBar = line.find('|', bar + 1);
      name = platform::TrimSpaces(std::string_view(line).substr(
          bar + 1, nextBar == std::string::npos ? std::string::npos : nextBar - bar - 1));
    }

    // A stored name makes the marks irrelevant; with nothing stored, a line whose name piece is
    // empty also matches.
    const bool defaultCandidate = marked && storedStation.empty();
    // Later matches overwrite earlier ones, so the last match is the one chosen.
    if (name == storedStation || defaultCandidate) chosen = static_cast<int>(table.names.size());
    table.names.push_back(std::move(name));
    table.urls.push_back(std::move(url));
  }
  if (!table.names.empty()) table.chosen = chosen < 0 ? 0 : chosen;
  return table;
}

TitlePatternList ParseTitleList(const std::vector<std::string>& lines) {
  TitlePatternList patterns;
  for (const std::string& raw : lines) {
    const std::string line = platform::TrimSpaces(raw);
    if (IsCommentOrEmpty(line)) continue;
    // Patterns are stored in lower case.
    patterns.push_back(platform::LowerCaseAnsi(line));
  }
  return patterns;
}

std::string StreamUrlOf(std::string_view stationUrl) {
  std::string url(stationUrl);
  // Only the space character is removed; tabs and other whitespace stay in the address.
  url.erase(std::remove(url.begin(), url.end(), ' '), url.end());
  return url;
}

ListFiles ReadListFiles(std::string_view storedStation) {
  ListFiles lists;
  if (const auto stations = ReadListFile(ListFilePath(kStationListFile)))
    lists.stations = ParseStationList(ListLines(*stations), storedStation);
  // The title list is judged by its own opening, whatever became of the station list.
  if (const auto titles = ReadListFile(ListFilePath(kTitleListFile)))
    lists.titles = ParseTitleList(ListLines(*titles));
  return lists;
}

}  // namespace sarvinel
