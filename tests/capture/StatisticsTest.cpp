// The session's figures: saved amount, durations, the limit's percentage and the watchdog tick.
#include <gtest/gtest.h>

#include <string>

#include "main/capture/Statistics.h"
#include "platform/Numbers.h"

namespace sarvinel {
namespace {

TEST(SavedAmountText, KilobytesUpTo973ThenMegabytesWithTheLocaleSeparator) {
  const std::string sep = platform::DecimalSeparator();
  const struct {
    int32_t bytes;
    std::string text;
  } cases[] = {
      {0, "0 kB"},
      {511, "0 kB"},
      {512, "0 kB"},  // half a kilobyte goes to the even neighbour
      {1536, "2 kB"},
      {996147, "973 kB"},
      {996148, "0" + sep + "95 MB"},
      {1048576, "1" + sep + "00 MB"},
      {104334331, "99" + sep + "50 MB"},
      {2147483647, "2048" + sep + "00 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedAmountText(c.bytes), c.text) << c.bytes;
}

TEST(Durations, WholeSecondsInMinutesAndTwoDigitSeconds) {
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(5), "0:05");
  EXPECT_EQ(DurationText(3583), "59:43");
  EXPECT_EQ(DurationText(3600), "60:00");
  EXPECT_EQ(DurationText(7322), "122:02");

  constexpr int32_t k128 = 16384;  // bytes per second of a 128 kbit/s stream
  EXPECT_EQ(AudioSeconds(3583 * k128 + k128 - 1, 128, k128), 3583);  // the fraction dropped
  EXPECT_EQ(AudioSeconds(k128 - 1, 128, k128), 0);
  // An unknown rate gives no duration, and nothing divides by zero.
  EXPECT_FALSE(AudioSeconds(1000000, 0, k128));
  EXPECT_FALSE(AudioSeconds(1000000, 128, 0));
  EXPECT_FALSE(AudioSeconds(1000000, -128, -16384));
}

TEST(LimitPercent, DefaultLimitsReachTheirEndWhereTheFormulaSays) {
  // 60 minutes divide by 3,601 seconds: 99.5 % (rounded to 100) at 59:43.
  EXPECT_EQ(MinutesLimitPercent(3582, "60"), 99);
  EXPECT_EQ(MinutesLimitPercent(3583, "60"), 100);
  EXPECT_EQ(MinutesLimitPercent(1800, "60"), 50);
  // 100 MB divide by 102,401 kB: 100 % from 104,334,331 bytes on.
  EXPECT_EQ(MegabytesLimitPercent(104334330, "100"), 99);
  EXPECT_EQ(MegabytesLimitPercent(104334331, "100"), 100);
  EXPECT_EQ(MegabytesLimitPercent(2147483647, "100"), 100);  // held at 100
}

TEST(LimitPercent, LimitTextsReadByTheirLeadingNumber) {
  const struct {
    const char* text;
    int32_t seconds;
    int32_t percent;
  } minutes[] = {
      {"abc", 0, 0},  // no number: the limit 0, a divisor of 1 second
      {"abc", 1, 100},    {"", 1, 100},
      {"1", 30, 49},                        // 3,000 / 61
      {" 1 0", 300, 50},                    // spaces are skipped: 10 minutes
      {"5 min", 150, 50}, {"-1", 59, 100},  // |-60 + 1| = 59
      {"-1", 29, 49},     {"1e300", 2000000000, 0},
  };
  for (const auto& c : minutes) {
    EXPECT_EQ(MinutesLimitPercent(c.seconds, c.text), c.percent) << c.text << " " << c.seconds;
  }
  // About one kilobyte stops a megabytes session whose box holds no number.
  EXPECT_EQ(MegabytesLimitPercent(511, "x"), 50);
  EXPECT_EQ(MegabytesLimitPercent(1024, "x"), 100);
  // -1/1,024 MB makes the divisor exactly 0, which counts as 1 kB: one byte is not yet 1 %.
  EXPECT_EQ(MegabytesLimitPercent(1, "-0.0009765625"), 0);
  EXPECT_EQ(MegabytesLimitPercent(512, "-0.0009765625"), 50);
  EXPECT_EQ(MegabytesLimitPercent(-5000, "100"), 0);  // a wrapped counter
}

TEST(ComputeStatistics, ShowsAmountTimesAndPercentForOneRefresh) {
  StatisticsInput input;
  input.sessionBytes = 3583 * 16384;
  input.titleBytes = 5 * 16384 + 100;
  input.bitrateKbps = 128;
  input.bytesPerSecond = 16384;
  input.limitText = "60";
  auto figures = ComputeStatistics(input);
  EXPECT_EQ(figures.written, "55" + platform::DecimalSeparator() + "98 MB");
  EXPECT_EQ(figures.titleTime, "0:05");
  EXPECT_EQ(figures.sessionTime, "59:43");
  EXPECT_EQ(figures.percent, 100);

  // An unknown bitrate: no durations and a minutes limit that never moves.
  input.bitrateKbps = 0;
  figures = ComputeStatistics(input);
  EXPECT_FALSE(figures.titleTime);
  EXPECT_FALSE(figures.sessionTime);
  EXPECT_EQ(figures.percent, 0);

  // The megabytes limit does not need the bitrate.
  input.limitInMinutes = false;
  input.limitText = "100";
  EXPECT_EQ(ComputeStatistics(input).percent, 56);  // 57,327 kB of 102,401
}

TEST(AnimationTick, FramesTurnAndTheWatchdogTripsOnThe102ndTickAfterData) {
  AnimationTickInput state;
  state.rulesAccepted = true;
  int frames[3] = {};
  for (int tick = 1; tick <= 101; ++tick) {
    const auto outcome = AnimationTick(state);
    ASSERT_FALSE(outcome.watchdogTripped) << tick;
    ASSERT_FALSE(outcome.stopTimer) << tick;
    ASSERT_EQ(outcome.idleTicks, tick);
    ++frames[outcome.animFrame];
    state.animFrame = outcome.animFrame;
    state.idleTicks = outcome.idleTicks;
  }
  EXPECT_EQ(frames[0], 33);
  EXPECT_EQ(frames[1], 34);  // starting from frame 0, the first tick shows frame 1
  EXPECT_EQ(frames[2], 34);
  const auto tripped = AnimationTick(state);
  EXPECT_TRUE(tripped.watchdogTripped);
  EXPECT_TRUE(tripped.stopTimer);
  EXPECT_EQ(tripped.idleTicks, kIdleTicksTripped);  // stays tripped until data arrives
  EXPECT_FALSE(tripped.hideBalloon);
}

TEST(AnimationTick, MinimisedStopsAndHidesTheBalloonElseTermsBlinkUntilAccepted) {
  AnimationTickInput state;
  state.minimised = true;
  auto outcome = AnimationTick(state);
  EXPECT_TRUE(outcome.stopTimer);
  EXPECT_TRUE(outcome.hideBalloon);
  EXPECT_FALSE(outcome.toggleTermsBold);
  EXPECT_FALSE(outcome.watchdogTripped);
  EXPECT_EQ(outcome.idleTicks, 1);  // the watchdog still counts

  state.minimised = false;
  state.rulesAccepted = false;
  outcome = AnimationTick(state);
  EXPECT_TRUE(outcome.toggleTermsBold);
  EXPECT_FALSE(outcome.stopTimer);
  state.rulesAccepted = true;
  EXPECT_FALSE(AnimationTick(state).toggleTermsBold);

  // The tick that trips the watchdog still blinks the terms label.
  state.rulesAccepted = false;
  state.idleTicks = kIdleTicksTripped;
  outcome = AnimationTick(state);
  EXPECT_TRUE(outcome.watchdogTripped);
  EXPECT_TRUE(outcome.toggleTermsBold);
}

}  // namespace
}  // namespace sarvinel
