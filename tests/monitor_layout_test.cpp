#include "saver/monitor_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill::saver {
namespace {

const MonitorLayout kPrimary{0, 0, 1920, 1080};
const MonitorLayout kLeft{-1280, 0, 1280, 1024};
const MonitorLayout kAbove{0, -1440, 2560, 1440, 10, 10};  // 144 dpi

TEST(MatchMonitorsTest, KeepsTheWindowsOfMonitorsThatStayedAsTheyWere) {
  struct Case {
    const char* name;
    std::vector<MonitorLayout> before, after;
    std::vector<int> matches;
  };
  const MonitorLayout primaryResized{0, 0, 1280, 720};
  const MonitorLayout leftMoved{-1280, 56, 1280, 1024};
  const MonitorLayout aboveAt96{0, -1440, 2560, 1440};
  const Case cases[] = {
      {"unchanged", {kPrimary, kLeft}, {kPrimary, kLeft}, {0, 1}},
      {"one taken away", {kPrimary, kLeft, kAbove}, {kPrimary, kAbove}, {0, 2}},
      {"one added", {kPrimary}, {kPrimary, kLeft}, {0, -1}},
      {"one moved", {kPrimary, kLeft}, {kPrimary, leftMoved}, {0, -1}},
      {"one of another DPI", {kPrimary, kAbove}, {kPrimary, aboveAt96}, {0, -1}},
      {"listed in another order", {kPrimary, kLeft, kAbove}, {kPrimary, kAbove, kLeft}, {0, 2, 1}},
      // The primary's window stays whatever its monitor became, even another one.
      {"primary resized", {kPrimary, kLeft}, {primaryResized, kLeft}, {0, 1}},
      {"another became primary", {kPrimary, kLeft}, {kLeft, kPrimary}, {0, -1}},
      {"the same monitor twice", {kPrimary, kLeft}, {kPrimary, kLeft, kLeft}, {0, 1, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchMonitors(c.before, c.after), c.matches) << c.name;
}

}  // namespace
}  // namespace quill::saver
