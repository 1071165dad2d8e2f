#include "saver/monitor_layout.h"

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

}  // namespace quill::saver
