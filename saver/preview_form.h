#pragma once

#include <cstdint>

#include "platform/window_handle.h"
#include "saver/fish_model.h"

namespace quill::saver {

// The miniature of the saver inside the screen-saver settings page: the fish
// swim at the saver's pace and nothing the user does there ends it; it ends
// when its host window goes away.
class PreviewForm {
 public:
  explicit PreviewForm(FishModel& fish) : fish_(fish) {}

  // The window has been made: the fish are set up and take their first step.
  void Start();
  void OnTimer() { fish_.MoveFish(); }

  // The preview window's other events change nothing.
  void OnActivate() {}
  void OnDisturbance() {}
  void OnMouseMove(double /*x*/, double /*y*/) {}
  void OnWinHook1(platform::WindowHandle, std::uint32_t&, std::uint32_t, std::uint32_t,
                  std::int16_t&) {}
  void OnWinHook2(platform::WindowHandle, std::uint32_t&, std::uint32_t, std::uint32_t,
                  std::int16_t&) {}

 private:
  FishModel& fish_;
};

}  // namespace quill::saver
