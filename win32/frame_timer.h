#pragma once

#include <windows.h>

#include "saver/tick_schedule.h"

namespace quill::platform {

// The saver window's frame timer, on a waitable timer that the message loop
// waits on. A window timer would round every interval up to the system's
// clock tick (about 15.6 ms, so 25 ms would become 31 ms).
class FrameTimer {
 public:
  // Starts enabled.
  explicit FrameTimer(int intervalMilliseconds);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Restarts the countdown. An interval of 0 or less stops the ticks.
  void SetInterval(int milliseconds);
  void SetEnabled(bool enabled);

  // The handle to wait on; it is signalled when a tick falls due. nullptr
  // while no tick can come.
  HANDLE Waitable() const;
  // The signalled tick is being handled: arms the next one.
  void Take();

 private:
  bool Running() const;
  void Restart();
  void Arm();

  HANDLE timer_ = nullptr;
  int intervalMilliseconds_;
  bool enabled_ = true;
  saver::TickSchedule schedule_;
};

}  // namespace quill::platform
