#include "saver/preview_form.h"

namespace quill::saver {

void PreviewForm::Start() {
  fish_.InitFish();
  fish_.MoveFish();
}

void PreviewForm::OnTimer() {
  if (clock_ != nullptr) clock_->OnTick();
  fish_.MoveFish();
}

void PreviewForm::OnPowerBroadcast(const platform::PowerBroadcast& broadcast) {
  const PowerState::Change change = power_.Follow(broadcast, window_, {&fish_});
  if (change.sleep && !power_.Asleep() && clock_ != nullptr) clock_->ShowNow();
}

}  // namespace quill::saver
