#include "main/windows/CommandLine.h"

#include <windows.h>

#include <vector>

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace sarvinel {
namespace {

// Cut at every single space: two spaces in a row leave an empty word between them.
std::vector<std::string_view> Words(std::string_view text) { return platform::SplitAt(text, " "); }

}  // namespace

std::string LimitText(std::string_view value) {
  // The value's leading number is written out again as text, so the limit box never receives the
  // value's own spelling.
  return platform::FormatGeneral(platform::LeadingNumber(value));
}

CommandLineChoices ParseCommandLine(std::string_view arguments) {
  CommandLineChoices choices;
  choices.empty = platform::TrimSpaces(arguments).empty();
  if (choices.empty) return choices;
  const std::vector<std::string_view> words = Words(arguments);
  // A last word without a partner is no pair.
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    const std::string_view option = words[i];
    const std::string_view value = words[i + 1];
    // Switch names are compared exactly, so "-A" is treated as unknown and skipped together with
    // its value.
    if (option == "-a") {
      choices.station = std::string(value);
    } else if (option == "-s") {
      choices.outputPath = std::string(value);
    } else if (option == "-t") {
      choices.minutesText = LimitText(value);
      choices.limitMode = LimitMode::Minutes;
    } else if (option == "-m") {
      choices.megabytesText = LimitText(value);
      choices.limitMode = LimitMode::Megabytes;
    } else if (option == "-o") {
      // Any value other than "f" in any case, the empty word included, selects separate files.
      choices.outputMode = platform::LowerCaseAnsi(value) == "f" ? OutputMode::AllInOneFile
                                                                 : OutputMode::SeparateFiles;
    }
  }
  return choices;
}

bool IsHttpAddress(std::string_view value) {
  constexpr std::string_view kHttp = "http://";
  // substr takes at most the value's length, so a value shorter than seven characters compares
  // whole and never matches.
  return platform::LowerCaseAnsi(value.substr(0, kHttp.size())) == kHttp;
}

std::string StationUrlForSwitch(std::string_view value, const StationTable& stations) {
  if (IsHttpAddress(value)) return StreamUrlOf(value);
  const std::string lower = platform::LowerCaseAnsi(value);
  // The bound on both vectors keeps a names list longer than urls from reading past the end; the
  // first name that matches wins.
  for (size_t i = 0; i < stations.names.size() && i < stations.urls.size(); ++i) {
    if (platform::LowerCaseAnsi(stations.names[i]) == lower) return StreamUrlOf(stations.urls[i]);
  }
  return {};
}

std::string ProgramArguments() {
  // The command line begins with the program's path, quoted when it holds spaces.
  std::string_view line = GetCommandLineA();
  size_t end = 0;
  // Example: "\"C:\\My Apps\\p.exe\"  -a x" ends the path after the closing quote and skips the
  // two spaces, leaving "-a x"; an unclosed quote takes the whole line, leaving nothing.
  if (!line.empty() && line[0] == '"') {
    end = line.find('"', 1);
    end = end == std::string_view::npos ? line.size() : end + 1;
  } else {
    end = line.find_first_of(" \t");
    if (end == std::string_view::npos) end = line.size();
  }
  line.remove_prefix(end);
  while (!line.empty() && (line[0] == ' ' || line[0] == '\t')) line.remove_prefix(1);
  return std::string(line);
}

}  // namespace sarvinel
