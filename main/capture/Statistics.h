#pragma once
// The session's figures as people read them, and the watchdog's tick, as functions of values:
// the main window only shows what these return.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sarvinel {

// The saved amount: whole kilobytes up to 996,147 bytes ("973 kB"), from there megabytes with
// two decimals and the user's decimal separator ("0.95 MB").
std::string SavedAmountText(int32_t bytes);

// Whole seconds of audio in `bytes`, the fraction dropped; nothing while the rate is unknown
// (bitrate 0, or no positive bytes per second to divide by).
std::optional<int32_t> AudioSeconds(int32_t bytes, int32_t bitrateKbps, int32_t bytesPerSecond);

// Minutes without a leading zero, a colon and two-digit seconds: 3,583 -> "59:43", 5 -> "0:05".
std::string DurationText(int32_t seconds);

// How far the session is towards its limit, 0 to 100. `limitText` is the text of the limit box
// of the chosen unit, read by its leading number L; the divisor is |L x 60 + 1| seconds or
// |L x 1,024 + 1| kilobytes, and a divisor of exactly 0 counts as 1.
int32_t MinutesLimitPercent(int32_t sessionSeconds, std::string_view limitText);
int32_t MegabytesLimitPercent(int32_t sessionBytes, std::string_view limitText);

// Everything the statistics show for one refresh.
struct StatisticsFigures {
  std::string written;                     // lbWritten
  std::optional<std::string> titleTime;    // lbCurrTime(0); none while the bitrate is unknown
  std::optional<std::string> sessionTime;  // lbTime; likewise
  int32_t percent = 0;                     // Bar, 0 to 100
};

struct StatisticsInput {
  int32_t sessionBytes = 0;
  int32_t titleBytes = 0;
  int32_t bitrateKbps = 0;
  int32_t bytesPerSecond = 0;
  bool limitInMinutes = true;  // else megabytes
  std::string_view limitText;
};

StatisticsFigures ComputeStatistics(const StatisticsInput& input);

// One tick of the activity timer. The watchdog counts ticks since the last data arrival and
// trips on the tick that finds the count at kIdleTicksTripped, the 102nd tick after the data.
inline constexpr int32_t kIdleTicksTripped = 101;
inline constexpr int32_t kActivityFrames = 3;

struct AnimationTickInput {
  int32_t animFrame = 0;
  int32_t idleTicks = 0;
  bool minimised = false;
  bool rulesAccepted = false;
};

struct AnimationTickOutcome {
  int32_t animFrame = 0;         // the activity picture to bring to the front
  int32_t idleTicks = 0;         // the count after this tick
  bool watchdogTripped = false;  // show the connection warning (while recording), stop the timer
  bool stopTimer = false;        // the timer rests after this tick
  bool hideBalloon = false;      // the window is minimised: the tray balloon goes
  bool toggleTermsBold = false;  // the terms label changes between bold and normal
};

AnimationTickOutcome AnimationTick(const AnimationTickInput& input);

}  // namespace sarvinel
