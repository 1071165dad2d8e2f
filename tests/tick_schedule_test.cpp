#include "saver/tick_schedule.h"

#include <gtest/gtest.h>

namespace quill::saver {
namespace {

using Clock = TickSchedule::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kInterval{25};

TEST(TickScheduleTest, DueTimesFollowEachOtherByTheIntervalHoweverLateTicksAreTaken) {
  const Clock::time_point start{};
  TickSchedule schedule;
  schedule.Start(start, kInterval);
  // Handling jitters, but never by more than an interval.
  const int lateness[] = {0, 3, 24, 1, 7, 0, 12};
  for (int n = 1; n <= 70; ++n) {
    EXPECT_EQ(schedule.Due(), start + n * kInterval) << "tick " << n;
    schedule.Advance(schedule.Due() + milliseconds(lateness[n % 7]));
  }
}

TEST(TickScheduleTest, TicksMoreThanAnIntervalLateAreDroppedNotBurst) {
  struct Case {
    milliseconds takenAt;  // after the start; the first tick was due at 25
    milliseconds nextDue;
  };
  const Case cases[] = {
      {milliseconds(25), milliseconds(50)},
      {milliseconds(70), milliseconds(50)},      // 20 late: due at once, to catch up
      {milliseconds(80), milliseconds(75)},      // 30 late: 50 dropped
      {milliseconds(1010), milliseconds(1000)},  // a long stall: one tick, then on the grid
  };
  for (const Case& c : cases) {
    const Clock::time_point start{};
    TickSchedule schedule;
    schedule.Start(start, kInterval);
    schedule.Advance(start + c.takenAt);
    EXPECT_EQ(schedule.Due() - start, c.nextDue) << "taken at " << c.takenAt.count();
  }
}

}  // namespace
}  // namespace quill::saver
