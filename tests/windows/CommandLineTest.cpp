// The program's switches as a table: how the arguments are cut into pairs, which switches count,
// and the limit values written back as numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "main/windows/CommandLine.h"
#include "platform/Numbers.h"

namespace {

using sarvinel::CommandLineChoices;
using sarvinel::LimitMode;
using sarvinel::OutputMode;
using sarvinel::ParseCommandLine;

using Text = std::optional<std::string>;

struct Case {
  const char* arguments;
  bool empty;
  Text station;
  Text outputPath;
  Text minutes;
  Text megabytes;
  std::optional<LimitMode> limit;
  std::optional<OutputMode> output;
};

TEST(CommandLine, CutsIntoSwitchValuePairs) {
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"", true, none, none, none, none, none, none},
      {"    ", true, none, none, none, none, none, none},
      {"-t 30 -o f", false, none, none, "30", none, LimitMode::Minutes, OutputMode::AllInOneFile},
      {"-a Radio.X -s C:\\rec\\a.mp3 -o f", false, "Radio.X", "C:\\rec\\a.mp3", none, none, none,
       OutputMode::AllInOneFile},
      // Letter case counts in switches; a last word without a value is no pair.
      {"-A x -T 5", false, none, none, none, none, none, none},
      {"-t 5 -a", false, none, none, "5", none, LimitMode::Minutes, none},
      // Two spaces: "-t" takes the empty word, and "30" is left without a partner.
      {"-t  30", false, none, none, "0", none, LimitMode::Minutes, none},
      // The switch given last decides the limit; both boxes get their values.
      {"-t 30 -m 7", false, none, none, "30", "7", LimitMode::Megabytes, none},
      {"-m 7 -t 30", false, none, none, "30", "7", LimitMode::Minutes, none},
      {"-o F", false, none, none, none, none, none, OutputMode::AllInOneFile},
      {"-o x", false, none, none, none, none, none, OutputMode::SeparateFiles},
      {"-o ff", false, none, none, none, none, none, OutputMode::SeparateFiles},
      // A single word, such as a file path, applies nothing but is not empty.
      {"C:\\music\\song.mp3", false, none, none, none, none, none, none},
      // A word that is no switch is skipped with the word after it.
      {"x y -t 3 -m", false, none, none, "3", none, LimitMode::Minutes, none},
      {"-x -t -m 4", false, none, none, none, "4", LimitMode::Megabytes, none},
      // Leading spaces are words too: the pairs shift.
      {" -t 30", false, none, none, none, none, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("arguments \"") + c.arguments + "\"");
    const CommandLineChoices got = ParseCommandLine(c.arguments);
    EXPECT_EQ(c.empty, got.empty);
    EXPECT_EQ(c.station, got.station);
    EXPECT_EQ(c.outputPath, got.outputPath);
    EXPECT_EQ(c.minutes, got.minutesText);
    EXPECT_EQ(c.megabytes, got.megabytesText);
    EXPECT_EQ(c.limit, got.limitMode);
    EXPECT_EQ(c.output, got.outputMode);
  }
}

TEST(CommandLine, LimitValuesBecomeTheirLeadingNumber) {
  const std::string sep = platform::DecimalSeparator();
  const std::pair<const char*, std::string> cases[] = {
      {"30", "30"}, {"1e1", "10"},   {"abc", "0"},
      {"", "0"},    {"12min", "12"}, {"2.5", "2" + sep + "5"},
      {"-3", "-3"}, {"&H10", "16"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(text, sarvinel::LimitText(value)) << value;
}

TEST(CommandLine, StationValueIsAnAddressOrAStationName) {
  sarvinel::StationTable stations;
  stations.names = {"Radio One", "Jazz"};
  stations.urls = {"http://one.example:8000/live", "http://jazz.example/ stream"};
  using sarvinel::StationUrlForSwitch;
  // An address keeps its letter case: paths are case-sensitive.
  EXPECT_EQ("HTTP://127.0.0.1:8000/Live",
            StationUrlForSwitch("HTTP://127.0.0.1:8000/Live", stations));
  EXPECT_EQ("http://jazz.example/stream", StationUrlForSwitch("jAZZ", stations));
  EXPECT_EQ("http://one.example:8000/live", StationUrlForSwitch("radio one", stations));
  EXPECT_EQ("", StationUrlForSwitch("Blues", stations));
  EXPECT_EQ("", StationUrlForSwitch("", stations));
}

}  // namespace
