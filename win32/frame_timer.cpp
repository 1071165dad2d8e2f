#include "win32/frame_timer.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace quill::win32 {

namespace {

HANDLE CreateTimer() {
  // Systems before Windows 10 1803 refuse the high-resolution flag; there
  // the plain timer keeps the mean interval, with ticks on the clock's grain.
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
  if (timer == nullptr) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  return timer;
}

}  // namespace

FrameTimer::FrameTimer(int intervalMilliseconds)
    : timer_(CreateTimer()), intervalMilliseconds_(intervalMilliseconds) {
  Restart();
}

FrameTimer::~FrameTimer() {
  if (timer_ != nullptr) CloseHandle(timer_);
}

void FrameTimer::SetInterval(int milliseconds) {
  intervalMilliseconds_ = milliseconds;
  Restart();
}

void FrameTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

bool FrameTimer::Running() const {
  return timer_ != nullptr && enabled_ && intervalMilliseconds_ > 0;
}

HANDLE FrameTimer::Waitable() const { return Running() ? timer_ : nullptr; }

void FrameTimer::Restart() {
  if (timer_ == nullptr) return;
  CancelWaitableTimer(timer_);
  if (!Running()) return;
  // A periodic timer: each due time is the previous one plus the interval,
  // kept by the system, so late handling does not stretch the mean; a tick
  // not yet taken when the next falls due stays one tick, so late ticks are
  // dropped rather than run in a burst. Nothing to re-arm on a step.
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(intervalMilliseconds_) * 10'000;  // relative
  SetWaitableTimer(timer_, &due, intervalMilliseconds_, nullptr, nullptr, FALSE);
}

}  // namespace quill::win32
