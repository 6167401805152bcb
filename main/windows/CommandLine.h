#pragma once
// The program's switches: "-a" station, "-s" single output file, "-t" limit in minutes, "-m"
// limit in megabytes, "-o" output mode ("f" for one file per session). The arguments are cut at
// every single space into words and taken in pairs of a switch and its value.
#include <optional>
#include <string>
#include <string_view>

#include "main/windows/Lists.h"

namespace sarvinel {

enum class OutputMode { SeparateFiles, AllInOneFile };
enum class LimitMode { Minutes, Megabytes };

// What a command line asks for; a switch that was not given leaves its part empty.
struct CommandLineChoices {
  // The arguments hold nothing but spaces: the program starts as usual, with its lists.
  bool empty = true;
  std::optional<std::string> station;        // "-a", as given
  std::optional<std::string> outputPath;     // "-s", as given
  std::optional<std::string> minutesText;    // "-t", the leading number written out
  std::optional<std::string> megabytesText;  // "-m", likewise
  std::optional<LimitMode> limitMode;        // the last of "-t" and "-m"
  std::optional<OutputMode> outputMode;      // "-o"
};

CommandLineChoices ParseCommandLine(std::string_view arguments);

// The limit box's text for a switch value: its leading number as a decimal number with the
// user's separator ("30" stays "30", "1e1" becomes "10", letters only become "0").
std::string LimitText(std::string_view value);

// Whether a "-a" value is a station's address itself: it begins with "http://" in any case.
bool IsHttpAddress(std::string_view value);

// The address a "-a" value names: the value itself when it is an http address (in any letter
// case), else the address of the station with that display name, letter case aside; empty when
// it names no station.
std::string StationUrlForSwitch(std::string_view value, const StationTable& stations);

// The arguments of the running program: its command line without the program's own path.
std::string ProgramArguments();

}  // namespace sarvinel
