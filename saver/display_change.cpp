#include "saver/display_change.h"

#include <algorithm>
#include <cstddef>

namespace quill::saver {

namespace {

bool SameSizeAndScale(const MonitorLayout& a, const MonitorLayout& b) {
  return a.width == b.width && a.height == b.height && a.twipsPerPixelX == b.twipsPerPixelX &&
         a.twipsPerPixelY == b.twipsPerPixelY;
}

}  // namespace

DisplayChange PlanDisplayChange(const std::vector<MonitorLayout>& before,
                                const std::vector<MonitorLayout>& after) {
  DisplayChange change;
  change.windowOf = MatchMonitors(before, after);
  change.layOutAnew.resize(after.size());
  for (std::size_t now = 0; now < after.size(); ++now) {
    const int then = change.windowOf[now];
    change.layOutAnew[now] = then < 0 || !SameSizeAndScale(before[then], after[now]);
  }
  for (std::size_t then = 0; then < before.size(); ++then) {
    const int index = static_cast<int>(then);
    if (std::find(change.windowOf.begin(), change.windowOf.end(), index) == change.windowOf.end()) {
      change.closing.push_back(index);
    }
  }
  return change;
}

}  // namespace quill::saver
