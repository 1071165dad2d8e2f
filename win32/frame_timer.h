#pragma once

#include <windows.h>

namespace quill::win32 {

// The saver window's frame timer, on a waitable timer that the message loop
// waits on. A window timer would round every interval up to the system's
// clock tick (about 15.6 ms, so 25 ms would become 31 ms).
class FrameTimer {
 public:
  // SetWaitableTimer's shape: a test stands in for it to refuse a set, as
  // some systems do.
  using SetTimerCall = BOOL(WINAPI*)(HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID,
                                     BOOL);

  // Starts enabled.
  explicit FrameTimer(int intervalMilliseconds, SetTimerCall set = &SetWaitableTimer);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Restarts the countdown. An interval of 0 or less stops the ticks.
  void SetInterval(int milliseconds);
  void SetEnabled(bool enabled);
  // Held, it does not tick however it is enabled; let go, it counts afresh
  // from that moment, so no tick that fell due while held comes late.
  void SetHeld(bool held);

  // The handle to wait on; it is signalled when a tick falls due, and a
  // wait on it takes the tick. nullptr while no tick can come.
  HANDLE Waitable() const;

 private:
  void Restart();
  // Sets the periodic timer going; false when the system refuses.
  bool Arm() const;

  SetTimerCall set_;
  HANDLE timer_ = nullptr;
  bool highResolution_ = false;
  bool armed_ = false;  // set going: ticks will come
  int intervalMilliseconds_;
  bool enabled_ = true;
  bool held_ = false;
};

}  // namespace quill::win32
