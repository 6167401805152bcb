#pragma once
// The form timer: raises Timer every Interval milliseconds while Enabled. It needs no window
// of its own; ticks arrive through the thread's message loop like any window message.
#include <functional>

#include "platform/Handles.h"

namespace platform {

class IntervalTimer {
 public:
  IntervalTimer() = default;
  ~IntervalTimer();
  IntervalTimer(const IntervalTimer&) = delete;
  IntervalTimer& operator=(const IntervalTimer&) = delete;

  // Milliseconds between ticks; 0 stops the ticks while Enabled stays as it is. Setting it
  // while the timer runs starts a new countdown.
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  // Enabling, also again after disabling, starts a new countdown of a whole interval; enabling
  // a timer that is enabled already changes nothing.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Ticks are coming: enabled with an interval above 0.
  bool Running() const { return running_; }

  std::function<void()> Timer;

 private:
  friend class TimerTicks;
  void Restart();
  int interval_ = 0;
  bool enabled_ = true;
  bool running_ = false;
  OwnedTimer ticks_;  // the system's timer while running_
};

}  // namespace platform
