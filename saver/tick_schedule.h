#pragma once

#include <chrono>

namespace quill::saver {

// When the frame timer's ticks fall due. Each due time is the previous one
// plus the interval, not the moment a tick was handled plus the interval, so
// late handling does not stretch the mean; ticks that are already more than
// an interval late are dropped instead of being run in a burst.
class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // The first tick falls due one interval after `now`; the interval is positive.
  void Start(Clock::time_point now, Clock::duration interval);
  // The tick that was due has been taken at `now`: moves on to the next one.
  void Advance(Clock::time_point now);
  Clock::time_point Due() const { return due_; }

 private:
  Clock::duration interval_{};
  Clock::time_point due_{};
};

}  // namespace quill::saver
