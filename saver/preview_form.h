#pragma once

#include "platform/saver_events.h"
#include "platform/saver_window.h"
#include "saver/fish_model.h"
#include "saver/power_state.h"

namespace quill::saver {

// The miniature of the saver inside the screen-saver settings page: the fish
// swim at the saver's pace and nothing the user does there ends it; it ends
// when its host window goes away. It follows the system's power as the
// saver does.
class PreviewForm final : public platform::SaverEvents {
 public:
  PreviewForm(FishModel& fish, platform::WindowSwitches& window) : fish_(fish), window_(window) {}

  // The window has been made: the fish are set up and take their first step.
  void Start();
  void OnTimer() override { fish_.MoveFish(); }
  void OnPowerBroadcast(const platform::PowerBroadcast& broadcast) override {
    power_.Follow(broadcast, window_, {&fish_});
  }

 private:
  FishModel& fish_;
  platform::WindowSwitches& window_;
  PowerState power_;
};

}  // namespace quill::saver
