#pragma once

#include "platform/clock.h"
#include "platform/random_source.h"
#include "saver/clock_face.h"
#include "win32/win32_clock.h"

namespace quill::program {

// The clock on one window's water (the preview's), where the settings ask
// for it: the system's clock in the user's formats, and the face that
// decides what the window shows. The saver's windows over the monitors have
// theirs from saver::SaverScreens.
class SaverClock {
 public:
  explicit SaverClock(platform::RandomSource& random) : face_(clock_, random) {}

  saver::ClockFace& Face() { return face_; }
  // Shown in one window alone.
  void ShowIn(platform::ClockView& view) { face_.SetViews({&view}); }

 private:
  win32::Win32Clock clock_;
  saver::ClockFace face_;
};

}  // namespace quill::program
