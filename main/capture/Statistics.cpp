#include "main/capture/Statistics.h"

#include <cmath>
#include <cstdio>

#include "platform/Numbers.h"

namespace sarvinel {
namespace {

// From this many bytes on the amount reads in megabytes: the first amount whose kilobytes
// would round to more than 973.
constexpr int32_t kLargestKilobyteAmount = 996147;
constexpr double kBytesPerKilobyte = 1024;
constexpr double kBytesPerMegabyte = 1048576;
constexpr double kSecondsPerMinute = 60;
constexpr double kKilobytesPerMegabyte = 1024;
constexpr double kFull = 100;

// The share of `amount` in a limit of `limit` units of `unitSize` each, in whole percent held
// at 0 .. 100. The "+ 1" makes the divisor one unit larger than the limit itself.
int32_t LimitPercent(double amount, std::string_view limitText, double unitSize) {
  double divisor = std::fabs(platform::LeadingNumber(limitText) * unitSize + 1);
  // A limit such as -1/60 minutes would divide by zero; it counts like the limit 0.
  if (divisor == 0) divisor = 1;
  const double percent = platform::RoundHalfEven(amount * kFull / divisor);
  if (!(percent > 0)) return 0;  // also a negative amount of a wrapped counter
  if (percent > kFull) return static_cast<int32_t>(kFull);
  return static_cast<int32_t>(percent);
}

}  // namespace

std::string SavedAmountText(int32_t bytes) {
  if (bytes > kLargestKilobyteAmount) {
    return platform::FormatFixed(bytes / kBytesPerMegabyte, 2) + " MB";
  }
  return platform::FormatFixed(bytes / kBytesPerKilobyte, 0) + " kB";
}

std::optional<int32_t> AudioSeconds(int32_t bytes, int32_t bitrateKbps, int32_t bytesPerSecond) {
  if (bitrateKbps == 0 || bytesPerSecond <= 0) return std::nullopt;
  return bytes / bytesPerSecond;
}

std::string DurationText(int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", static_cast<long>(seconds / 60),
                static_cast<long>(seconds % 60));
  return text;
}

int32_t MinutesLimitPercent(int32_t sessionSeconds, std::string_view limitText) {
  return LimitPercent(sessionSeconds, limitText, kSecondsPerMinute);
}

int32_t MegabytesLimitPercent(int32_t sessionBytes, std::string_view limitText) {
  return LimitPercent(sessionBytes / kBytesPerKilobyte, limitText, kKilobytesPerMegabyte);
}

StatisticsFigures ComputeStatistics(const StatisticsInput& input) {
  StatisticsFigures figures;
  figures.written = SavedAmountText(input.sessionBytes);
  const auto titleSeconds = AudioSeconds(input.titleBytes, input.bitrateKbps, input.bytesPerSecond);
  const auto sessionSeconds =
      AudioSeconds(input.sessionBytes, input.bitrateKbps, input.bytesPerSecond);
  if (titleSeconds) figures.titleTime = DurationText(*titleSeconds);
  if (sessionSeconds) figures.sessionTime = DurationText(*sessionSeconds);
  // Without a known bitrate the session has lasted no seconds, as far as the limit can tell.
  figures.percent = input.limitInMinutes
                        ? MinutesLimitPercent(sessionSeconds.value_or(0), input.limitText)
                        : MegabytesLimitPercent(input.sessionBytes, input.limitText);
  return figures;
}

AnimationTickOutcome AnimationTick(const AnimationTickInput& input) {
  AnimationTickOutcome outcome;
  outcome.animFrame = (input.animFrame + 1) % kActivityFrames;
  outcome.idleTicks = input.idleTicks;
  if (input.idleTicks == kIdleTicksTripped) {
    outcome.watchdogTripped = true;
    outcome.stopTimer = true;
  } else {
    outcome.idleTicks = static_cast<int32_t>(static_cast<uint32_t>(input.idleTicks) + 1u);
  }
  if (input.minimised) {
    outcome.stopTimer = true;
    outcome.hideBalloon = true;
  } else {
    outcome.toggleTermsBold = !input.rulesAccepted;
  }
  return outcome;
}

}  // namespace sarvinel
