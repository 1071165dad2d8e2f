/*
 * Feeds lists of power broadcasts to a PowerState and checks whether it ends up asleep, how many
 * steps it takes per tick and what the last broadcast changed. Small helpers build the broadcasts,
 * a table pairs each list with its expected result, and one parameterised test plays every list
 * into a fresh state. Sleep and pace are followed separately, and each can have more than one
 * cause at a time.
 */
#include "saver/power_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32_numbers.h"

namespace quill::saver {
namespace {

using platform::PowerBroadcast;
using platform::PowerSetting;

PowerBroadcast Display(std::uint32_t state) {
  return {platform::kPbtPowerSettingChange, PowerSetting::ConsoleDisplay, state};
}
PowerBroadcast BatterySaver(std::uint32_t on) {
  return {platform::kPbtPowerSettingChange, PowerSetting::PowerSaving, on};
}
PowerBroadcast EnergySaver(std::uint32_t status) {
  return {platform::kPbtPowerSettingChange, PowerSetting::EnergySaver, status};
}
// Suspend and resume events concern no setting, so they carry Other and no value.
PowerBroadcast Event(std::uint32_t event) { return {event, PowerSetting::Other, std::nullopt}; }
const PowerBroadcast kSuspend = Event(platform::kPbtApmSuspend);
const PowerBroadcast kResumeAutomatic = Event(platform::kPbtApmResumeAutomatic);
const PowerBroadcast kResumeByUser = Event(platform::kPbtApmResumeSuspend);

struct PowerCase {
  const char* name;
  // Applied in this order to a single state, so each one meets what the earlier ones left behind.
  std::vector<PowerBroadcast> broadcasts;
  bool asleep;
  int steps;
  PowerState::Change last;  // what the last broadcast changed
};

using Change = PowerState::Change;

// The last braces read sleep, pace, resumed, and report a change in the result, not in one cause.
// In "EitherSaverKeepsTheTwoSteps" the battery saver goes off while the energy saver is still on,
// so the steps stay at 2 and nothing is reported. In "ResumeWithTheDisplayOffStaysAsleep" the
// resume ends the suspend only: the display still keeps the state asleep, so sleep is false and
// resumed true.
const PowerCase kPowerCases[] = {
    {"NothingHeardSwimsAsEver", {}, false, 1, {}},
    {"DisplayOffSleeps", {Display(platform::kPowerMonitorOff)}, true, 1, {true, false, false}},
    {"DisplayOnWakes",
     {Display(platform::kPowerMonitorOff), Display(platform::kPowerMonitorOn)},
     false,
     1,
     {true, false, false}},
    {"DimmedIsStillSeen",
     {Display(platform::kPowerMonitorOff), Display(platform::kPowerMonitorDim)},
     false,
     1,
     {true, false, false}},
    {"OnWhenOnAlreadyChangesNothing", {Display(platform::kPowerMonitorOn)}, false, 1, {}},
    {"AnUnknownDisplayStateIsOn", {Display(7)}, false, 1, {}},
    {"BatterySaverTakesTwoSteps", {BatterySaver(1)}, false, 2, {false, true, false}},
    {"BatterySaverOffTakesOne", {BatterySaver(1), BatterySaver(0)}, false, 1, {false, true, false}},
    {"EnergySaverStandard", {EnergySaver(1)}, false, 2, {false, true, false}},
    {"EnergySaverHighSavings", {EnergySaver(2)}, false, 2, {false, true, false}},
    // Windows 11 sends both: either one on is enough.
    {"EitherSaverKeepsTheTwoSteps",
     {BatterySaver(1), EnergySaver(1), BatterySaver(0)},
     false,
     2,
     {}},
    {"BothSaversOffTakesOne",
     {BatterySaver(1), EnergySaver(1), BatterySaver(0), EnergySaver(0)},
     false,
     1,
     {false, true, false}},
    {"AChangeWithoutItsValueSaysNothing",
     {{platform::kPbtPowerSettingChange, PowerSetting::ConsoleDisplay, std::nullopt}},
     false,
     1,
     {}},
    {"AnotherSettingSaysNothing",
     {{platform::kPbtPowerSettingChange, PowerSetting::Other, 0}},
     false,
     1,
     {}},
    {"SuspendSleeps", {kSuspend}, true, 1, {true, false, false}},
    {"ResumeWakes", {kSuspend, kResumeAutomatic}, false, 1, {true, false, true}},
    // The user's wake follows the automatic one: awake already, it only resumes again.
    {"ResumeByTheUserAfterTheAutomaticOne",
     {kSuspend, kResumeAutomatic, kResumeByUser},
     false,
     1,
     {false, false, true}},
    {"AResumeUnheraldedByASuspend", {kResumeByUser}, false, 1, {false, false, true}},
    // Woken for a task with the display still off: asleep still.
    {"ResumeWithTheDisplayOffStaysAsleep",
     {Display(platform::kPowerMonitorOff), kSuspend, kResumeAutomatic},
     true,
     1,
     {false, false, true}},
    {"SleepKeepsTheBatterySaversPace",
     {BatterySaver(1), Display(platform::kPowerMonitorOff)},
     true,
     2,
     {true, false, false}},
    {"OtherEventsSayNothing", {Event(0x000A)}, false, 1, {}},  // PBT_APMPOWERSTATUSCHANGE
};

class PowerStateTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerStateTest, FollowsWhatTheSystemSays) {
  const PowerCase& c = GetParam();
  PowerState power;
  Change last;
  // Overwritten each time, so only the final change is compared. With an empty list it stays as
  // constructed, which has to equal the {} of the first case.
  for (const PowerBroadcast& broadcast : c.broadcasts) last = power.Apply(broadcast);
  EXPECT_EQ(power.Asleep(), c.asleep);
  EXPECT_EQ(power.StepsPerTick(), c.steps);
  EXPECT_EQ(last.sleep, c.last.sleep);
  EXPECT_EQ(last.pace, c.last.pace);
  EXPECT_EQ(last.resumed, c.last.resumed);
}

// The name becomes part of the test's own name, so each entry needs a different one, made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PowerStateTest, ::testing::ValuesIn(kPowerCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quill::saver
