#include "saver/power_state.h"

#include "platform/win32_numbers.h"

namespace quill::saver {

namespace {

constexpr int kStepsOnSaver = 2;

}  // namespace

int PowerState::StepsPerTick() const { return powerSaving_ || energySaver_ ? kStepsOnSaver : 1; }

PowerState::Change PowerState::Apply(const platform::PowerBroadcast& broadcast) {
  const bool wasAsleep = Asleep();
  const int wasSteps = StepsPerTick();
  bool resumed = false;
  switch (broadcast.event) {
    case platform::kPbtApmSuspend:
      suspended_ = true;
      break;
    // The second comes only when the user woke the computer; either may be first.
    case platform::kPbtApmResumeSuspend:
    case platform::kPbtApmResumeAutomatic:
      suspended_ = false;
      resumed = true;
      break;
    case platform::kPbtPowerSettingChange:
      // A change whose data holds no value says nothing.
      if (!broadcast.value) break;
      switch (broadcast.setting) {
        case platform::PowerSetting::ConsoleDisplay:
          // Dimmed is still seen. A state the system may add later is taken as on.
          displayOff_ = *broadcast.value == platform::kPowerMonitorOff;
          break;
        case platform::PowerSetting::PowerSaving:
          powerSaving_ = *broadcast.value == 1;
          break;
        case platform::PowerSetting::EnergySaver:
          // Standard and high savings alike.
          energySaver_ = *broadcast.value != 0;
          break;
        case platform::PowerSetting::Other:
          break;
      }
      break;
  }
  return Change{Asleep() != wasAsleep, StepsPerTick() != wasSteps, resumed};
}

PowerState::Change PowerState::Follow(const platform::PowerBroadcast& broadcast,
                                      platform::WindowSwitches& window,
                                      const std::vector<FishModel*>& fish) {
  const Change change = Apply(broadcast);
  if (change.pace) {
    for (FishModel* model : fish) model->SetStepsPerMove(StepsPerTick());
  }
  if (change.sleep || change.resumed) window.SetAsleep(Asleep());
  return change;
}

}  // namespace quill::saver
