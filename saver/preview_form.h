#pragma once

#include "platform/saver_events.h"
#include "saver/fish_model.h"

namespace quill::saver {

// The miniature of the saver inside the screen-saver settings page: the fish
// swim at the saver's pace and nothing the user does there ends it; it ends
// when its host window goes away.
class PreviewForm final : public platform::SaverEvents {
 public:
  explicit PreviewForm(FishModel& fish) : fish_(fish) {}

  // The window has been made: the fish are set up and take their first step.
  void Start();
  void OnTimer() override { fish_.MoveFish(); }

 private:
  FishModel& fish_;
};

}  // namespace quill::saver
