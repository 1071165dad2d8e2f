/*
 * Checks PlanMonitors, which compares the old list of monitors with the new one and says, for each
 * of three modes, which windows and tanks are kept, made, rescaled, laid out anew or closed. One
 * table holds a before and an after list with the expected plan per case; smaller tests cover the
 * dark monitors, the spanning area and the test for a changed display. Monitors, windows and tanks
 * are named by their index in a list, with -1 for something new, and the primary monitor is at
 * index 0.
 */
#include "saver/monitor_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quill::saver {

// GoogleTest looks for PrintTo in the type's own namespace, so this stands outside the unnamed
// one. A negative number brings its own minus sign, so only the others get a plus: kLeft prints as
// 1280x1024-1280+0@15. The vertical scale is not printed, so two monitors that differ only there
// look alike in a failure.
void PrintTo(const Monitor& m, std::ostream* out) {
  *out << m.width << "x" << m.height << (m.left < 0 ? "" : "+") << m.left << (m.top < 0 ? "" : "+")
       << m.top << "@" << m.twipsPerPixelX;
}

void PrintTo(const TankPlan& t, std::ostream* out) {
  *out << "{";
  PrintTo(t.area, out);
  *out << " on " << ::testing::PrintToString(t.monitors) << " kept " << t.kept
       << (t.layOutAnew ? " anew" : "") << "}";
}

// Comparing the vectors of tanks needs this, found through the type's namespace. A field added to
// TankPlan has to be added here too, or the cases pass without looking at it.
bool operator==(const TankPlan& a, const TankPlan& b) {
  return a.area == b.area && a.monitors == b.monitors && a.kept == b.kept &&
         a.layOutAnew == b.layOutAnew;
}

namespace {

using settings::MonitorMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Monitor kPrimary{0, 0, 1920, 1080};
const Monitor kLeft{-1280, 0, 1280, 1024};
const Monitor kAbove{0, -1440, 2560, 1440, 10, 10};  // 144 dpi
// The variants from here on each change one thing of their base, the place, the scale or the size,
// so a case shows what that one change does.
const Monitor kLeftMoved{-1280, 56, 1280, 1024};
const Monitor kLeftAt144{-1280, 0, 1280, 1024, 10, 10};
const Monitor kPrimaryAt144{0, 0, 1920, 1080, 10, 10};
const Monitor kPrimaryResized{0, 0, 1280, 720};
const Monitor kPrimaryMoved{1280, 0, 1920, 1080};

struct Case {
  const char* name;
  MonitorMode mode;
  std::vector<Monitor> before, after;
  // For each monitor in after, the index in before whose window it keeps, or -1 for a new one.
  // Once there is a before list, index 0 keeps window 0 whatever monitor is there now.
  std::vector<int> windowOf;
  // Set only where a kept window's scale changed. A monitor other than the primary counts as
  // another one when rescaled, so it gets a new window and false here.
  std::vector<bool> rescale;
  std::vector<TankPlan> tanks;
  std::vector<int> closingWindows;
  // Indices into the old tanks, not the monitors: in Span mode losing a monitor closes its window,
  // but the one tank stays and is laid out at its new size.
  std::vector<int> closingTanks;
};

// A tank over one monitor.
TankPlan On(const Monitor& area, int monitor, int kept, bool anew) {
  return {area, {monitor}, kept, anew};
}

TEST(PlanMonitorsTest, KeepsWhatStaysAndMakesAnewWhatChanged) {
  const Monitor spanLeft = SpanArea({kPrimary, kLeft});
  // Tanks follow the mode: one per monitor in Each, one over all in Span, one on monitor 0 in
  // Primary, where the other monitors still get windows. In "Each removed" the old list {primary,
  // left, above} loses the left: kAbove is now monitor 1 but keeps window 2 and tank 2, and index
  // 1 closes in both lists.
  const Case cases[] = {
      // The start: a window and fresh fish for every monitor.
      {"Each at the start",
       MonitorMode::Each,
       {},
       {kPrimary, kLeft},
       {-1, -1},
       {false, false},
       {On(kPrimary, 0, -1, true), On(kLeft, 1, -1, true)},
       {},
       {}},
      {"Span at the start",
       MonitorMode::Span,
       {},
       {kPrimary, kLeft},
       {-1, -1},
       {false, false},
       {{spanLeft, {0, 1}, -1, true}},
       {},
       {}},
      {"Primary at the start",
       MonitorMode::Primary,
       {},
       {kPrimary, kLeft},
       {-1, -1},
       {false, false},
       {On(kPrimary, 0, -1, true)},
       {},
       {}},
      // Nothing changed (a window moved from outside, say): nothing laid out anew.
      {"Each unchanged",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kPrimary, kLeft},
       {0, 1},
       {false, false},
       {On(kPrimary, 0, 0, false), On(kLeft, 1, 1, false)},
       {},
       {}},
      {"Span unchanged",
       MonitorMode::Span,
       {kPrimary, kLeft},
       {kPrimary, kLeft},
       {0, 1},
       {false, false},
       {{spanLeft, {0, 1}, 0, false}},
       {},
       {}},
      // Added: a new window; its own tank in Each, the spanning tank grows.
      {"Each added",
       MonitorMode::Each,
       {kPrimary},
       {kPrimary, kLeft},
       {0, -1},
       {false, false},
       {On(kPrimary, 0, 0, false), On(kLeft, 1, -1, true)},
       {},
       {}},
      {"Span added",
       MonitorMode::Span,
       {kPrimary},
       {kPrimary, kLeft},
       {0, -1},
       {false, false},
       {{spanLeft, {0, 1}, 0, true}},
       {},
       {}},
      {"Primary added",
       MonitorMode::Primary,
       {kPrimary},
       {kPrimary, kLeft},
       {0, -1},
       {false, false},
       {On(kPrimary, 0, 0, false)},
       {},
       {}},
      // Removed: its window, and in Each its tank, close.
      {"Each removed",
       MonitorMode::Each,
       {kPrimary, kLeft, kAbove},
       {kPrimary, kAbove},
       {0, 2},
       {false, false},
       {On(kPrimary, 0, 0, false), On(kAbove, 1, 2, false)},
       {1},
       {1}},
      {"Span removed",
       MonitorMode::Span,
       {kPrimary, kLeft},
       {kPrimary},
       {0},
       {false},
       {{kPrimary, {0}, 0, true}},
       {1},
       {}},
      {"Primary removed",
       MonitorMode::Primary,
       {kPrimary, kLeft},
       {kPrimary},
       {0},
       {false},
       {On(kPrimary, 0, 0, false)},
       {1},
       {}},
      // Moved: a monitor elsewhere is another monitor; the primary's window stays.
      {"Each moved",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kPrimary, kLeftMoved},
       {0, -1},
       {false, false},
       {On(kPrimary, 0, 0, false), On(kLeftMoved, 1, -1, true)},
       {1},
       {1}},
      {"Each primary moved only",
       MonitorMode::Each,
       {kPrimary},
       {kPrimaryMoved},
       {0},
       {false},
       {On(kPrimaryMoved, 0, 0, false)},
       {},
       {}},
      {"Span moved",
       MonitorMode::Span,
       {kPrimary, kLeft},
       {kPrimary, kLeftMoved},
       {0, -1},
       {false, false},
       {{SpanArea({kPrimary, kLeftMoved}), {0, 1}, 0, true}},
       {1},
       {}},
      // Rescaled: the primary's window draws at the new scale, its fish laid out anew.
      {"Each primary rescaled",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kPrimaryAt144, kLeft},
       {0, 1},
       {true, false},
       {On(kPrimaryAt144, 0, 0, true), On(kLeft, 1, 1, false)},
       {},
       {}},
      {"Each other rescaled",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kPrimary, kLeftAt144},
       {0, -1},
       {false, false},
       {On(kPrimary, 0, 0, false), On(kLeftAt144, 1, -1, true)},
       {1},
       {1}},
      {"Primary rescaled",
       MonitorMode::Primary,
       {kPrimary, kLeft},
       {kPrimaryAt144, kLeft},
       {0, 1},
       {true, false},
       {On(kPrimaryAt144, 0, 0, true)},
       {},
       {}},
      {"Span rescaled",
       MonitorMode::Span,
       {kPrimary, kLeft},
       {kPrimaryAt144, kLeft},
       {0, 1},
       {true, false},
       {{SpanArea({kPrimaryAt144, kLeft}), {0, 1}, 0, true}},
       {},
       {}},
      // The primary's window stays whatever its monitor became.
      {"Each primary resized",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kPrimaryResized, kLeft},
       {0, 1},
       {false, false},
       {On(kPrimaryResized, 0, 0, true), On(kLeft, 1, 1, false)},
       {},
       {}},
      {"Each another became primary",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kLeft, kPrimary},
       {0, -1},
       {false, false},
       {On(kLeft, 0, 0, true), On(kPrimary, 1, -1, true)},
       {1},
       {1}},
      {"Each undocked: a panel became primary",
       MonitorMode::Each,
       {kPrimary, kAbove},
       {kAbove},
       {0},
       {true},
       {On(kAbove, 0, 0, true)},
       {1},
       {1}},
      {"Each listed in another order",
       MonitorMode::Each,
       {kPrimary, kLeft, kAbove},
       {kPrimary, kAbove, kLeft},
       {0, 2, 1},
       {false, false, false},
       {On(kPrimary, 0, 0, false), On(kAbove, 1, 2, false), On(kLeft, 2, 1, false)},
       {},
       {}},
      {"Each the same monitor twice",
       MonitorMode::Each,
       {kPrimary, kLeft},
       {kPrimary, kLeft, kLeft},
       {0, 1, -1},
       {false, false, false},
       {On(kPrimary, 0, 0, false), On(kLeft, 1, 1, false), On(kLeft, 2, -1, true)},
       {},
       {}},
  };
  for (const Case& c : cases) {
    const MonitorPlan plan = PlanMonitors(c.mode, c.before, c.after);
    EXPECT_EQ(plan.windowOf, c.windowOf) << c.name;
    EXPECT_EQ(plan.rescale, c.rescale) << c.name;
    EXPECT_EQ(plan.tanks, c.tanks) << c.name;
    EXPECT_EQ(plan.closingWindows, c.closingWindows) << c.name;
    EXPECT_EQ(plan.closingTanks, c.closingTanks) << c.name;
  }
}

// The case table does not compare dark, so it is checked only here. In Primary mode each monitor
// past index 0 is dark.
TEST(PlanMonitorsTest, OnlyPrimaryLeavesTheOtherMonitorsDark) {
  const std::vector<Monitor> monitors{kPrimary, kLeft, kAbove};
  EXPECT_THAT(PlanMonitors(MonitorMode::Primary, {}, monitors).dark,
              ElementsAre(false, true, true));
  EXPECT_THAT(PlanMonitors(MonitorMode::Each, monitors, monitors).dark,
              ElementsAre(false, false, false));
  EXPECT_THAT(PlanMonitors(MonitorMode::Span, monitors, monitors).dark,
              ElementsAre(false, false, false));
}

TEST(PlanMonitorsTest, TheSpanningTankIsTheBoundingRectangleAtThePrimarysScale) {
  const Monitor leftAbove{-1280, -200, 1280, 1024, 10, 10};
  // Left -1280 to right 1920 gives 3200, top -200 to bottom 1080 gives 1280. The scale is 15 from
  // the first monitor, though the other has 10. The brackets keep the macro from splitting the
  // braces at their commas.
  EXPECT_EQ(SpanArea({kPrimary, leftAbove}), (Monitor{-1280, -200, 3200, 1280, 15, 15}));
  // With kAbove first the scale is 10; top -1440 to bottom 1080 gives 2520.
  EXPECT_EQ(SpanArea({kAbove, kPrimary}), (Monitor{0, -1440, 2560, 2520, 10, 10}));
}

TEST(DisplayChangedTest, AnyMonitorOrTheVirtualScreenOtherThanLaidOutIsAChange) {
  const Display laidOut{{kPrimary, kLeft}, SpanArea({kPrimary, kLeft})};
  struct DisplayCase {
    const char* name = "";
    Display now;
    bool changed = false;
  };
  // Each changed case leaves the other half of laidOut as it was: a moved monitor keeps the old
  // virtual screen, and the last case keeps the monitors and swaps only the screen. So a change in
  // either half has to be enough by itself.
  const DisplayCase cases[] = {
      {"the same", laidOut, false},
      {"one gone", {{kPrimary}, laidOut.virtualScreen}, true},
      {"one moved", {{kPrimary, kLeftMoved}, laidOut.virtualScreen}, true},
      {"one rescaled", {{kPrimary, kLeftAt144}, laidOut.virtualScreen}, true},
      {"the virtual screen alone", {laidOut.monitors, kPrimary}, true},
  };
  for (const DisplayCase& c : cases) EXPECT_EQ(DisplayChanged(laidOut, c.now), c.changed) << c.name;
}

}  // namespace
}  // namespace quill::saver
