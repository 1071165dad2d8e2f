/*
 * Keeps the desktop's table of open windows and its log in step with the windows' lifetimes: a
 * window enters both when constructed and leaves the table when destroyed, so the desktop must
 * outlive its windows.
 */
#include "fake/fake_desktop.h"

#include <algorithm>

namespace quill::testing {

FakeMonitorWindow::FakeMonitorWindow(FakeDesktop& desktop, int windowId,
                                     const platform::Monitor& covered, bool isPrimary)
    : id(windowId), primary(isPrimary), monitor(covered), desktop_(desktop) {
  desktop_.windows[id] = this;
  desktop_.log.push_back({FakeDesktop::Logged::What::Opened, id, monitor});
}

FakeMonitorWindow::~FakeMonitorWindow() {
  desktop_.windows.erase(id);
  // Logs the monitor covered at the end, which Cover may have changed since the opening.
  desktop_.log.push_back({FakeDesktop::Logged::What::Closed, id, monitor});
}

void FakeMonitorWindow::Yield() {
  ++desktop_.yields;
  if (desktop_.onYield) desktop_.onYield(*this);
}

std::vector<FakeMonitorWindow*> FakeDesktop::Over(const platform::Monitor& monitor) const {
  std::vector<FakeMonitorWindow*> over;
  for (const auto& [id, window] : windows) {
    if (window->monitor == monitor) over.push_back(window);
  }
  return over;
}

int FakeDesktop::Count(Logged::What what) const {
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [what](const Logged& l) { return l.what == what; }));
}

std::unique_ptr<platform::MonitorWindow> FakeDesktop::Open(const platform::Monitor& monitor,
                                                           platform::MonitorWindow* primary) {
  // A window opened without a primary is itself the primary; ids rise from 1 and are not reused.
  return std::make_unique<FakeMonitorWindow>(*this, next_++, monitor, primary == nullptr);
}

}  // namespace quill::testing
