/*
 * Drives the fish from timer ticks and decides when their window sleeps. SetTank writes the size
 * into tank_, the screen fish_ was built on, and sets the fish up again. Sight and power both feed
 * Asleep, and asleep_ remembers the last answer so that the window hears only of changes, a wake
 * aside.
 */
#include "saver/aquarium_form.h"

namespace quill::saver {

AquariumForm::AquariumForm(platform::RandomSource& random, platform::SaverView& view,
                           platform::WindowSwitches& window, const settings::Settings& settings)
    : window_(window), fish_(tank_, random, view, settings) {}

bool AquariumForm::SetTank(int widthPixels, int heightPixels, double twipsPerPixel) {
  if (widthPixels <= 0 || heightPixels <= 0) return false;
  // The step under way still works with the old layout, so the size is only noted; a later one met
  // in the same step replaces it.
  if (stepping_) {
    pending_ = TankScreen{};
    pending_->width = widthPixels;
    pending_->height = heightPixels;
    pending_->twipsPerPixel = twipsPerPixel;
    return false;
  }
  if (laidOut_ && widthPixels == tank_.width && heightPixels == tank_.height &&
      twipsPerPixel == tank_.twipsPerPixel) {
    return false;
  }
  tank_.width = widthPixels;
  tank_.height = heightPixels;
  tank_.twipsPerPixel = twipsPerPixel;
  laidOut_ = true;
  fish_.InitFish();
  fish_.MoveFish();
  return true;
}

void AquariumForm::SetSight(const Sight& sight) {
  sight_ = sight;
  UpdateSleep();
}

bool AquariumForm::Asleep() const {
  return power_.Asleep() || sight_.minimised || sight_.cloaked || sight_.covered;
}

void AquariumForm::UpdateSleep() {
  if (Asleep() == asleep_) return;
  asleep_ = Asleep();
  window_.SetAsleep(asleep_);
}

void AquariumForm::OnTimer() {
  // Before the tank has a size there is nothing to swim in.
  if (!laidOut_ || stepping_) return;
  stepping_ = true;
  fish_.MoveFish();
  stepping_ = false;
  if (pending_) {
    const TankScreen tank = *pending_;
    pending_.reset();
    // stepping_ is already false here, or SetTank would just put the size off again.
    SetTank(tank.width, tank.height, tank.twipsPerPixel);
  }
}

void AquariumForm::OnPowerBroadcast(const platform::PowerBroadcast& broadcast) {
  const PowerState::Change change = power_.Apply(broadcast);
  if (change.pace) fish_.SetStepsPerMove(power_.StepsPerTick());
  // After a wake the window is drawn whole and the timer counts afresh.
  if (change.resumed && !Asleep()) {
    // Told even if asleep_ was already false, since UpdateSleep would see no change and skip the
    // redraw.
    window_.SetAsleep(false);
    asleep_ = false;
    return;
  }
  UpdateSleep();
}

}  // namespace quill::saver
