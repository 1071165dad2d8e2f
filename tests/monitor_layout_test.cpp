/*
 * Checks how windows are carried over when the list of monitors changes. MatchMonitors pairs the
 * new list with the old one, and PlanDisplayChange gives the same pairing and adds which windows
 * need their fish laid out anew and which close. In both lists the primary monitor comes first,
 * and its place is what ties it to window 0.
 */
#include "saver/monitor_layout.h"

#include "saver/display_change.h"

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
    // One entry per monitor in after: the index in before whose window it takes over, or -1 for a
    // new window. With {primary, left, above} becoming {primary, above, left} that gives {0, 2,
    // 1}. An old window is handed out once, so a monitor listed twice gets -1 the second time.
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

TEST(PlanDisplayChangeTest, LaysOutAnewWhereAMonitorIsNewOrChangedSizeOrScaling) {
  struct Case {
    const char* name;
    std::vector<MonitorLayout> before, after;
    std::vector<bool> layOutAnew;
    // Indices into before whose windows no monitor took over.
    std::vector<int> closing;
  };
  const MonitorLayout primaryAt150{0, 0, 1920, 1080, 10, 10};
  // Same size and scaling at another place: the primary keeps its window, and its fish stay as
  // they are.
  const MonitorLayout primaryMoved{1280, 0, 1920, 1080};
  const Case cases[] = {
      {"unchanged", {kPrimary, kLeft}, {kPrimary, kLeft}, {false, false}, {}},
      {"one added", {kPrimary}, {kPrimary, kLeft}, {false, true}, {}},
      {"one taken away", {kPrimary, kLeft, kAbove}, {kPrimary, kAbove}, {false, false}, {1}},
      // The primary's window stays, but its fish follow the new size or scaling.
      {"primary rescaled", {kPrimary, kLeft}, {primaryAt150, kLeft}, {true, false}, {}},
      {"primary moved only", {kPrimary}, {primaryMoved}, {false}, {}},
      {"undocked: a panel became primary", {kPrimary, kAbove}, {kAbove}, {true}, {1}},
  };
  for (const Case& c : cases) {
    const DisplayChange change = PlanDisplayChange(c.before, c.after);
    EXPECT_EQ(change.windowOf, MatchMonitors(c.before, c.after)) << c.name;
    EXPECT_EQ(change.layOutAnew, c.layOutAnew) << c.name;
    EXPECT_EQ(change.closing, c.closing) << c.name;
  }
}

}  // namespace
}  // namespace quill::saver
