#include <gtest/gtest.h>

#include "platform/MessagePump.h"
#include "platform/Timer.h"

using namespace platform;

namespace {

// Pumps until the timer ticks; the milliseconds from `since` to the tick, or -1 without one.
long long MillisecondsToTick(IntervalTimer& timer, ULONGLONG since, DWORD limit) {
  ULONGLONG tickedAt = 0;
  timer.Timer = [&] { tickedAt = GetTickCount64(); };
  WaitPumpingUntil([&] { return tickedAt != 0; }, limit);
  timer.Timer = nullptr;
  return tickedAt ? static_cast<long long>(tickedAt - since) : -1;
}

}  // namespace

TEST(IntervalTimer, RunsOnlyWhileEnabledWithAnInterval) {
  IntervalTimer timer;
  EXPECT_TRUE(timer.Enabled());
  EXPECT_FALSE(timer.Running());  // no interval yet
  timer.SetInterval(100);
  EXPECT_TRUE(timer.Running());
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());
  timer.SetEnabled(true);
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
  EXPECT_TRUE(timer.Enabled());
}

// Short real waits: the countdown itself is what is checked.
TEST(IntervalTimer, DisablingAndEnablingStartsTheCountdownAnew) {
  constexpr int kInterval = 150;
  IntervalTimer timer;
  timer.SetInterval(kInterval);
  WaitPumping(nullptr, 100);
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  const ULONGLONG restarted = GetTickCount64();
  const long long waited = MillisecondsToTick(timer, restarted, 2000);
  ASSERT_GE(waited, 0) << "no tick";
  // Without the restart the tick would have come about 50 ms after it.
  EXPECT_GE(waited, kInterval - 20);
}

TEST(IntervalTimer, ADisabledTimerDoesNotTick) {
  IntervalTimer timer;
  timer.SetInterval(20);
  timer.SetEnabled(false);
  EXPECT_EQ(MillisecondsToTick(timer, GetTickCount64(), 200), -1);
}
