#include "saver/monitor_layout.h"

#include <algorithm>
#include <cstddef>

namespace quill::saver {

std::vector<int> MatchMonitors(const std::vector<MonitorLayout>& before,
                               const std::vector<MonitorLayout>& after) {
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

MonitorLayout SpanArea(const std::vector<MonitorLayout>& monitors) {
  if (monitors.empty()) return {};
  MonitorLayout area = monitors.front();
  int right = area.left + area.width;
  int bottom = area.top + area.height;
  for (const MonitorLayout& monitor : monitors) {
    area.left = std::min(area.left, monitor.left);
    area.top = std::min(area.top, monitor.top);
    right = std::max(right, monitor.left + monitor.width);
    bottom = std::max(bottom, monitor.top + monitor.height);
  }
  area.width = right - area.left;
  area.height = bottom - area.top;
  return area;
}

MonitorPlan PlanMonitors(settings::MonitorMode mode, const std::vector<MonitorLayout>& monitors) {
  MonitorPlan plan;
  if (monitors.empty()) return plan;
  switch (mode) {
    case settings::MonitorMode::Span: {
      Tank tank{SpanArea(monitors), {}};
      for (std::size_t i = 0; i < monitors.size(); ++i) {
        tank.monitors.push_back(static_cast<int>(i));
      }
      plan.tanks.push_back(tank);
      break;
    }
    case settings::MonitorMode::Primary:
      plan.tanks.push_back({monitors.front(), {0}});
      for (std::size_t i = 1; i < monitors.size(); ++i) plan.dark.push_back(static_cast<int>(i));
      break;
    case settings::MonitorMode::Each:
      for (std::size_t i = 0; i < monitors.size(); ++i) {
        plan.tanks.push_back({monitors[i], {static_cast<int>(i)}});
      }
      break;
  }
  return plan;
}

}  // namespace quill::saver
