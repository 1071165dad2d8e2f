#include "win32/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill::win32 {
namespace {

// Stands in for SetWaitableTimer: refuses the first `refusals` periodic sets
// as Windows 10 1809 refuses them on a high-resolution timer, passes the rest on.
struct SetCall {
  HANDLE timer;
  LONG period;
  bool refused;
};
std::vector<SetCall> g_sets;
int g_refusals = 0;

BOOL WINAPI RefusingSet(HANDLE timer, const LARGE_INTEGER* due, LONG period,
                        PTIMERAPCROUTINE routine, LPVOID argument, BOOL resume) {
  const bool refused = period != 0 && g_refusals > 0;
  g_sets.push_back({timer, period, refused});
  if (refused) {
    --g_refusals;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SetWaitableTimer(timer, due, period, routine, argument, resume);
}

class FrameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_sets.clear(); }
};

TEST_F(FrameTimerTest, ARefusedPeriodFallsBackToAPlainTimerAtTheSameInterval) {
  g_refusals = 1;
  FrameTimer timer(60, &RefusingSet);
  constexpr int kFishSpeed = 2;
  timer.SetInterval(kFishSpeed * 25);

  ASSERT_EQ(g_sets.size(), 3u);
  EXPECT_TRUE(g_sets[0].refused);
  EXPECT_NE(g_sets[1].timer, g_sets[0].timer);  // a timer made afresh
  EXPECT_EQ(g_sets[1].period, 60);
  EXPECT_EQ(g_sets[2].timer, g_sets[1].timer);  // and kept from then on
  EXPECT_EQ(g_sets[2].period, 50);

  // It ticks, and no faster than the interval.
  HANDLE waitable = timer.Waitable();
  ASSERT_EQ(waitable, g_sets[2].timer);
  ASSERT_EQ(WaitForSingleObject(waitable, 2000), WAIT_OBJECT_0);
  const ULONGLONG first = GetTickCount64();
  constexpr int kTicks = 4;
  for (int i = 0; i < kTicks; ++i) ASSERT_EQ(WaitForSingleObject(waitable, 2000), WAIT_OBJECT_0);
  // The tick count moves in steps of the clock's grain (up to 16 ms).
  EXPECT_GE(GetTickCount64() - first, kTicks * 50u - 16u);
}

TEST_F(FrameTimerTest, ATimerNoSystemWillSetOffersNothingToWaitOn) {
  g_refusals = 1000;
  FrameTimer timer(25, &RefusingSet);
  EXPECT_EQ(timer.Waitable(), nullptr);
  g_refusals = 0;
  timer.SetInterval(25);  // a later set that the system takes arms it again
  EXPECT_NE(timer.Waitable(), nullptr);
}

// After a sleep of the computer or of every display: the fish go on from
// where they were, with no tick owed from the time asleep.
TEST_F(FrameTimerTest, ATimerLetGoCountsAfreshAndOwesNothing) {
  FrameTimer timer(20);
  Sleep(60);  // a tick fell due and nobody took it
  timer.SetHeld(true);
  EXPECT_EQ(timer.Waitable(), nullptr);
  timer.SetEnabled(false);
  timer.SetEnabled(true);  // enabled, but still held
  EXPECT_EQ(timer.Waitable(), nullptr);
  Sleep(60);
  timer.SetHeld(false);
  HANDLE waitable = timer.Waitable();
  ASSERT_NE(waitable, nullptr);
  EXPECT_EQ(WaitForSingleObject(waitable, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(waitable, 2000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace quill::win32
