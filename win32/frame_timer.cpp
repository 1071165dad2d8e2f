#include "win32/frame_timer.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace quill::win32 {

namespace {

HANDLE CreateTimer(DWORD flags) {
  return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

}  // namespace

FrameTimer::FrameTimer(int intervalMilliseconds, SetTimerCall set)
    : set_(set), intervalMilliseconds_(intervalMilliseconds) {
  // Systems before Windows 10 1803 refuse the high-resolution flag; there
  // the plain timer keeps the mean interval, with ticks on the clock's grain.
  // The fallback may go once no Windows older than 1803 is one the saver runs on.
  timer_ = CreateTimer(CREATE_WAITABLE_TIMER_HIGH_RESOLUTION);
  highResolution_ = timer_ != nullptr;
  if (timer_ == nullptr) timer_ = CreateTimer(0);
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

void FrameTimer::SetHeld(bool held) {
  held_ = held;
  Restart();
}

HANDLE FrameTimer::Waitable() const { return armed_ ? timer_ : nullptr; }

bool FrameTimer::Arm() const {
  // A periodic timer: each due time is the previous one plus the interval,
  // kept by the system, so late handling does not stretch the mean; a tick
  // not yet taken when the next falls due stays one tick, so late ticks are
  // dropped rather than run in a burst. Nothing to re-arm on a step.
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(intervalMilliseconds_) * 10'000;  // relative
  return set_(timer_, &due, intervalMilliseconds_, nullptr, nullptr, FALSE) != FALSE;
}

void FrameTimer::Restart() {
  armed_ = false;
  if (timer_ == nullptr) return;
  // Only a timer that is set can fail to cancel, so its result says nothing.
  CancelWaitableTimer(timer_);
  // A tick that fell due and was not taken stays signalled through the
  // cancel (and, under Wine 8.0, through the next set): taken here, so none
  // comes late from before the restart. Cheap on Windows too, so it stays.
  WaitForSingleObject(timer_, 0);
  if (!enabled_ || held_ || intervalMilliseconds_ <= 0) return;
  armed_ = Arm();
  // Windows 10 1809 (build 17763, also LTSC 2019) makes a high-resolution
  // timer but refuses it a period: the plain timer from then on, at the same
  // interval (FrameTimerTest.ARefusedPeriodFallsBackToAPlainTimerAtTheSameInterval).
  // It may go once 1809 is no longer a Windows the saver runs on.
  if (!armed_ && highResolution_) {
    if (HANDLE plain = CreateTimer(0)) {
      CloseHandle(timer_);
      timer_ = plain;
      highResolution_ = false;
      armed_ = Arm();
    }
  }
}

}  // namespace quill::win32
