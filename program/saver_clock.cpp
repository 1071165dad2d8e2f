#include "program/saver_clock.h"

namespace quill::program {

void SaverClock::ShowIn(const saver::MonitorPlan& plan,
                        const std::vector<std::unique_ptr<win32::Win32SaverWindow>>& windows) {
  std::vector<platform::ClockView*> views;
  for (const int monitor : saver::ClockMonitors(plan)) {
    if (monitor >= 0 && static_cast<std::size_t>(monitor) < windows.size()) {
      views.push_back(windows[monitor].get());
    }
  }
  face_.SetViews(views);
}

}  // namespace quill::program
