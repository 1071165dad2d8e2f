#include "win32/frame_timer.h"

#include <algorithm>
#include <chrono>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace quill::platform {

namespace {

using Clock = saver::TickSchedule::Clock;
using Hundreds = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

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
  schedule_.Start(Clock::now(), std::chrono::milliseconds(intervalMilliseconds_));
  Arm();
}

void FrameTimer::Take() {
  if (!Running()) return;
  schedule_.Advance(Clock::now());
  Arm();
}

void FrameTimer::Arm() {
  // Relative due times (negative), so a change of the wall clock cannot move a tick.
  const LONGLONG wait =
      std::chrono::duration_cast<Hundreds>(schedule_.Due() - Clock::now()).count();
  LARGE_INTEGER due;
  due.QuadPart = -std::max<LONGLONG>(wait, 1);
  SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
}

}  // namespace quill::platform
