#pragma once

#include <windows.h>

namespace quill::win32 {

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

  // The handle to wait on; it is signalled when a tick falls due, and a
  // wait on it takes the tick. nullptr while no tick can come.
  HANDLE Waitable() const;

 private:
  bool Running() const;
  void Restart();

  HANDLE timer_ = nullptr;
  int intervalMilliseconds_;
  bool enabled_ = true;
};

}  // namespace quill::win32
