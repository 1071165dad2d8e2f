#pragma once

#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/random_source.h"
#include "saver/clock_face.h"
#include "saver/monitor_plan.h"
#include "win32/win32_clock.h"
#include "win32/win32_saver_window.h"

namespace quill::program {

// The clock on the saver's water, where the settings ask for it: the
// system's clock in the user's formats, and the face that decides what the
// windows show.
class SaverClock {
 public:
  explicit SaverClock(platform::RandomSource& random) : face_(clock_, random) {}

  saver::ClockFace& Face() { return face_; }
  // Shown in the windows of the monitors the plan gives it, `windows` one
  // over each monitor of the plan.
  void ShowIn(const saver::MonitorPlan& plan,
              const std::vector<std::unique_ptr<win32::Win32SaverWindow>>& windows);
  // Shown in one window alone (the preview's).
  void ShowIn(platform::ClockView& view) { face_.SetViews({&view}); }

 private:
  win32::Win32Clock clock_;
  saver::ClockFace face_;
};

}  // namespace quill::program
