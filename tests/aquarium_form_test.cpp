#include "saver/aquarium_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "fake/fake_platform.h"
#include "platform/win32_numbers.h"

namespace quill::saver {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AquariumFormTest : public ::testing::Test {
 protected:
  AquariumFormTest() {
    settings.NumFish = 0;
    settings.FishSpeed = 1;
  }
  // Enough random numbers for a few layouts: fish 0 swims rightwards on sheet 1.
  void SetUp() override { fake.randoms.assign(20, 0.3); }

  std::vector<std::string> SleepCalls() const {
    std::vector<std::string> found;
    std::copy_if(fake.calls.begin(), fake.calls.end(), std::back_inserter(found),
                 [](const std::string& call) { return call.rfind("SetAsleep", 0) == 0; });
    return found;
  }

  testing::FakePlatform fake;
  settings::Settings settings;
  AquariumForm form{fake, fake, fake, settings};
};

TEST_F(AquariumFormTest, TheFishAreLaidOutAnewOnlyForAnotherSizeOrScaling) {
  ASSERT_TRUE(form.SetTank(640, 480, 15));
  EXPECT_EQ(form.Fish().fish()[0].y, 4680);  // 65 % of 7200 twips
  EXPECT_EQ(form.Fish().fish()[0].x, 45);    // and one step along
  form.OnTimer();
  // Minimised (an empty area) and restored to the same size: they swim on.
  EXPECT_FALSE(form.SetTank(0, 0, 15));
  EXPECT_FALSE(form.SetTank(640, 480, 15));
  EXPECT_EQ(form.Fish().fish()[0].x, 90);

  ASSERT_TRUE(form.SetTank(800, 600, 15));  // resized or maximised
  EXPECT_EQ(form.Fish().fish()[0].y, 5850);
  EXPECT_EQ(form.Fish().fish()[0].x, 45);
  ASSERT_TRUE(form.SetTank(800, 600, 10));  // on a monitor of 144 dpi
  EXPECT_EQ(form.Fish().fish()[0].y, 3900);
}

TEST_F(AquariumFormTest, AResizeInTheMiddleOfAStepIsLaidOutWhenTheStepEnds) {
  settings.NumFish = 1;
  form.SetTank(640, 480, 15);
  bool resized = false;
  fake.onYield = [&] {
    if (resized) return;
    resized = true;
    EXPECT_FALSE(form.SetTank(800, 600, 15));
    EXPECT_EQ(form.Fish().fish()[1].y, 4320);  // the rows stand until the step ends
  };
  form.OnTimer();
  EXPECT_EQ(form.Fish().fish()[1].y, 5400);  // 60 % of 9000 twips
  EXPECT_EQ(form.Fish().fish()[0].x, 45);    // set up afresh, one step along
}

TEST_F(AquariumFormTest, NoTickStepsBeforeTheTankHasASize) {
  form.OnTimer();
  EXPECT_THAT(fake.calls, IsEmpty());
}

TEST_F(AquariumFormTest, SleepsWhileNobodySeesItOrTheDisplaysAreOff) {
  using platform::kPbtPowerSettingChange;
  const platform::PowerBroadcast off{kPbtPowerSettingChange, platform::PowerSetting::ConsoleDisplay,
                                     platform::kPowerMonitorOff};
  const platform::PowerBroadcast on{kPbtPowerSettingChange, platform::PowerSetting::ConsoleDisplay,
                                    platform::kPowerMonitorOn};
  form.SetTank(640, 480, 15);
  form.SetSight({true, false, false});  // minimised
  form.SetSight({false, false, false});
  form.SetSight({false, false, true});  // covered
  form.OnPowerBroadcast(off);           // and the display goes off
  form.SetSight({false, false, false});
  EXPECT_TRUE(form.Asleep());  // the display is still off
  form.OnPowerBroadcast(on);
  form.SetSight({false, true, false});  // cloaked
  form.SetSight({false, true, false});
  form.SetSight({false, false, false});
  EXPECT_THAT(SleepCalls(), ElementsAre("SetAsleep(true)", "SetAsleep(false)", "SetAsleep(true)",
                                        "SetAsleep(false)", "SetAsleep(true)", "SetAsleep(false)"));
}

TEST_F(AquariumFormTest, AWakeFromSleepRedrawsOnlyWhereItIsSeen) {
  const platform::PowerBroadcast suspend{platform::kPbtApmSuspend, platform::PowerSetting::Other,
                                         std::nullopt};
  const platform::PowerBroadcast resume{platform::kPbtApmResumeAutomatic,
                                        platform::PowerSetting::Other, std::nullopt};
  form.SetTank(640, 480, 15);
  form.OnPowerBroadcast(suspend);
  form.OnPowerBroadcast(resume);
  form.OnPowerBroadcast(resume);  // the user's wake after the automatic one
  form.SetSight({true, false, false});
  form.OnPowerBroadcast(suspend);
  form.OnPowerBroadcast(resume);  // still minimised
  EXPECT_THAT(SleepCalls(), ElementsAre("SetAsleep(true)", "SetAsleep(false)", "SetAsleep(false)",
                                        "SetAsleep(true)"));
}

TEST_F(AquariumFormTest, BatterySaverTakesTwoStepsATickAsTheSaverDoes) {
  form.SetTank(640, 480, 15);
  fake.calls.clear();
  form.OnPowerBroadcast(
      {platform::kPbtPowerSettingChange, platform::PowerSetting::PowerSaving, 1u});
  EXPECT_THAT(fake.calls, Contains("SetTimerInterval(50)"));
  EXPECT_FALSE(form.Asleep());
}

}  // namespace
}  // namespace quill::saver
