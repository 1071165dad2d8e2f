#include "saver/tick_schedule.h"

namespace quill::saver {

void TickSchedule::Start(Clock::time_point now, Clock::duration interval) {
  interval_ = interval;
  due_ = now + interval;
}

void TickSchedule::Advance(Clock::time_point now) {
  if (interval_ <= Clock::duration::zero()) return;
  due_ += interval_;
  const Clock::duration late = now - due_;
  if (late > interval_) due_ += (late / interval_) * interval_;
}

}  // namespace quill::saver
