#include "saver/monitor_plan.h"

#include <algorithm>
#include <cstddef>

namespace quill::saver {

namespace {

bool SameSizeAndScale(const Monitor& a, const Monitor& b) {
  return a.width == b.width && a.height == b.height && a.twipsPerPixelX == b.twipsPerPixelX &&
         a.twipsPerPixelY == b.twipsPerPixelY;
}

bool SameScale(const Monitor& a, const Monitor& b) {
  return a.twipsPerPixelX == b.twipsPerPixelX && a.twipsPerPixelY == b.twipsPerPixelY;
}

// For each monitor now, the one before that is the same (place, size and
// scaling), each taken once; the primary's window always stays.
std::vector<int> MatchMonitors(const std::vector<Monitor>& before,
                               const std::vector<Monitor>& after) {
  std::vector<int> matches(after.size(), -1);
  std::vector<bool> taken(before.size(), false);
  if (!after.empty() && !before.empty()) {
    matches[0] = 0;
    taken[0] = true;
  }
  for (std::size_t now = 1; now < after.size(); ++now) {
    for (std::size_t then = 1; then < before.size(); ++then) {
      if (!taken[then] && before[then] == after[now]) {
        matches[now] = static_cast<int>(then);
        taken[then] = true;
        break;
      }
    }
  }
  return matches;
}

std::vector<int> Unused(std::size_t count, const std::vector<int>& used) {
  std::vector<int> unused;
  for (std::size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    if (std::find(used.begin(), used.end(), index) == used.end()) unused.push_back(index);
  }
  return unused;
}

// The tank over one monitor, which goes on with the window over it.
TankPlan OneMonitorTank(const std::vector<Monitor>& before, const std::vector<Monitor>& after,
                        int monitor, int window) {
  const bool sameArea = window >= 0 && SameSizeAndScale(before[window], after[monitor]);
  return {after[monitor], {monitor}, window, !sameArea};
}

}  // namespace

bool DisplayChanged(const Display& laidOut, const Display& now) { return !(laidOut == now); }

Monitor SpanArea(const std::vector<Monitor>& monitors) {
  if (monitors.empty()) return {};
  Monitor area = monitors.front();
  int right = area.left + area.width;
  int bottom = area.top + area.height;
  for (const Monitor& monitor : monitors) {
    area.left = std::min(area.left, monitor.left);
    area.top = std::min(area.top, monitor.top);
    right = std::max(right, monitor.left + monitor.width);
    bottom = std::max(bottom, monitor.top + monitor.height);
  }
  area.width = right - area.left;
  area.height = bottom - area.top;
  return area;
}

MonitorPlan PlanMonitors(settings::MonitorMode mode, const std::vector<Monitor>& before,
                         const std::vector<Monitor>& after) {
  MonitorPlan plan;
  plan.windowOf = MatchMonitors(before, after);
  for (std::size_t now = 0; now < after.size(); ++now) {
    const int then = plan.windowOf[now];
    plan.rescale.push_back(then >= 0 && !SameScale(before[then], after[now]));
    plan.dark.push_back(mode == settings::MonitorMode::Primary && now > 0);
  }
  plan.closingWindows = Unused(before.size(), plan.windowOf);
  if (!after.empty()) {
    switch (mode) {
      case settings::MonitorMode::Each:
        // A tank for each monitor, numbered as the monitors are.
        for (std::size_t now = 0; now < after.size(); ++now) {
          plan.tanks.push_back(
              OneMonitorTank(before, after, static_cast<int>(now), plan.windowOf[now]));
        }
        break;
      case settings::MonitorMode::Primary:
        plan.tanks.push_back(OneMonitorTank(before, after, 0, before.empty() ? -1 : 0));
        break;
      case settings::MonitorMode::Span: {
        // One tank over them all changes with any of them.
        TankPlan tank{SpanArea(after), {}, before.empty() ? -1 : 0, before != after};
        for (std::size_t now = 0; now < after.size(); ++now) {
          tank.monitors.push_back(static_cast<int>(now));
        }
        plan.tanks.push_back(tank);
        break;
      }
    }
  }
  std::size_t tanksBefore = 0;
  if (!before.empty()) tanksBefore = mode == settings::MonitorMode::Each ? before.size() : 1;
  std::vector<int> kept;
  for (const TankPlan& tank : plan.tanks) {
    if (tank.kept >= 0) kept.push_back(tank.kept);
  }
  plan.closingTanks = Unused(tanksBefore, kept);
  return plan;
}

}  // namespace quill::saver
