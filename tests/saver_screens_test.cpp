#include "saver/saver_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/system_lock.h"
#include "fake/fake_desktop.h"
#include "fake/fake_platform.h"
#include "password/process_values.h"
#include "saver/saver_form.h"

namespace quill::saver {
namespace {

using settings::MonitorMode;
using testing::FakeDesktop;
using testing::FakeMonitorWindow;
using What = FakeDesktop::Logged::What;

const Monitor kPrimary{0, 0, 1920, 1080};
const Monitor kRight{1920, 0, 1920, 1080};
const Monitor kFarRight{3840, 0, 1920, 1080};
const Monitor kLeft{-1920, 0, 1920, 1080};

// The same draw every time: the fish's places do not matter here.
class EvenRandom final : public platform::RandomSource {
 public:
  void Randomize() override {}
  double Rnd() override { return 0.5; }
};

Display DesktopOf(const std::vector<Monitor>& monitors) { return {monitors, SpanArea(monitors)}; }

class SaverScreensTest : public ::testing::Test {
 protected:
  void Start(MonitorMode mode, const std::vector<Monitor>& monitors) {
    values.settings.Monitors = mode;
    values.settings.NumFish = 2;
    desktop.display = DesktopOf(monitors);
    screens = std::make_unique<SaverScreens>(desktop, random, values.settings);
    form = std::make_unique<SaverForm>(SaverForm::Ports{fake, *screens, fake}, values, lock,
                                       screens->Fish());
    screens->Attach(*form);
    screens->Show();
    desktop.log.clear();
  }

  // What a WM_DISPLAYCHANGE does: the primary's window tells of it.
  void Announce(const std::vector<Monitor>& monitors) {
    desktop.display = DesktopOf(monitors);
    desktop.windows.begin()->second->displayChange();
  }

  // Each monitor now has one window over it, and no other window is open.
  void ExpectCovered(const std::vector<Monitor>& monitors) {
    for (const Monitor& monitor : monitors) EXPECT_EQ(desktop.Over(monitor).size(), 1u);
    EXPECT_EQ(desktop.windows.size(), monitors.size());
  }

  std::vector<bool> Dark(const std::vector<Monitor>& monitors) {
    std::vector<bool> dark;
    for (const Monitor& monitor : monitors) {
      const auto over = desktop.Over(monitor);
      dark.push_back(!over.empty() && over.front()->dark);
    }
    return dark;
  }

  testing::FakePlatform fake;
  EvenRandom random;
  password::ProcessValues values;
  app::SystemLock lock{fake, fake};
  FakeDesktop desktop;
  std::unique_ptr<SaverScreens> screens;
  std::unique_ptr<SaverForm> form;
};

enum class When { Idle, InsideAYield, UnderThePrompt };

struct ChangeCase {
  const char* name;
  MonitorMode mode;
  std::vector<Monitor> before;
  std::vector<Monitor> after;
  When when;
  int opened;
  int closed;
  std::vector<bool> dark;  // of the monitors after
  int tanks;
  int tanksKept;  // of those before, still swimming
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class SaverScreensChangeTest : public SaverScreensTest,
                               public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SaverScreensChangeTest, CarriesTheChangeOutAtTheSafePointOnly) {
  const ChangeCase& c = GetParam();
  Start(c.mode, c.before);
  const std::vector<FishModel*> fishBefore = screens->Fish();

  switch (c.when) {
    case When::Idle:
      Announce(c.after);
      EXPECT_TRUE(desktop.log.empty()) << "changed where it was heard of";
      break;
    case When::InsideAYield: {
      bool announced = false;
      desktop.onYield = [&](FakeMonitorWindow&) {
        if (!std::exchange(announced, true)) Announce(c.after);
        // A loop run from inside the step changes nothing either.
        screens->AtSafePoint();
        EXPECT_TRUE(desktop.log.empty()) << "changed inside a yield";
      };
      form->OnTimer();
      desktop.onYield = nullptr;
      EXPECT_TRUE(announced);
      break;
    }
    case When::UnderThePrompt:
      values.settings.PWProtected = true;
      fake.onShowModal = [&](platform::Form) {
        Announce(c.after);
        screens->AtSafePoint();  // the prompt's own loop
        // Covered at once, the new windows taking no input; none closes under the prompt.
        EXPECT_EQ(desktop.Count(What::Opened), c.opened);
        EXPECT_EQ(desktop.Count(What::Closed), 0);
        for (const auto& [id, window] : desktop.windows) EXPECT_FALSE(window->enabled);
        values.PromptResult = password::kPromptCancelled;
      };
      form->OnDisturbance();
      break;
  }
  screens->AtSafePoint();

  EXPECT_EQ(desktop.Count(What::Opened), c.opened);
  EXPECT_EQ(desktop.Count(What::Closed), c.closed);
  ExpectCovered(c.after);
  EXPECT_EQ(Dark(c.after), c.dark);
  EXPECT_TRUE(desktop.windows.begin()->second->primary);
  const std::vector<FishModel*> fishAfter = screens->Fish();
  EXPECT_EQ(static_cast<int>(fishAfter.size()), c.tanks);
  int kept = 0;
  for (FishModel* fish : fishBefore) {
    kept += static_cast<int>(std::count(fishAfter.begin(), fishAfter.end(), fish));
  }
  EXPECT_EQ(kept, c.tanksKept);
}

INSTANTIATE_TEST_SUITE_P(Changes, SaverScreensChangeTest,
                         ::testing::Values(ChangeCase{"EachMonitorAddedAtIdle",
                                                      MonitorMode::Each,
                                                      {kPrimary},
                                                      {kPrimary, kRight},
                                                      When::Idle,
                                                      1,
                                                      0,
                                                      {false, false},
                                                      2,
                                                      1},
                                           ChangeCase{"EachMonitorGoneInsideAYield",
                                                      MonitorMode::Each,
                                                      {kPrimary, kRight},
                                                      {kPrimary},
                                                      When::InsideAYield,
                                                      0,
                                                      1,
                                                      {false},
                                                      1,
                                                      1},
                                           ChangeCase{"WideTankGrowsFromTwoToThreeInsideAYield",
                                                      MonitorMode::Span,
                                                      {kPrimary, kRight},
                                                      {kPrimary, kRight, kFarRight},
                                                      When::InsideAYield,
                                                      1,
                                                      0,
                                                      {false, false, false},
                                                      1,
                                                      1},
                                           ChangeCase{
                                               "WideTankLosesAMonitorSwitchedOffUnderThePrompt",
                                               MonitorMode::Span,
                                               {kPrimary, kRight, kFarRight},
                                               {kPrimary, kRight},
                                               When::UnderThePrompt,
                                               0,
                                               1,
                                               {false, false},
                                               1,
                                               1},
                                           ChangeCase{"EachMonitorSwitchedOnUnderThePrompt",
                                                      MonitorMode::Each,
                                                      {kPrimary},
                                                      {kPrimary, kRight},
                                                      When::UnderThePrompt,
                                                      1,
                                                      0,
                                                      {false, false},
                                                      2,
                                                      1},
                                           ChangeCase{"PrimaryOnlyLeavesANewMonitorDark",
                                                      MonitorMode::Primary,
                                                      {kPrimary},
                                                      {kPrimary, kLeft},
                                                      When::Idle,
                                                      1,
                                                      0,
                                                      {false, true},
                                                      1,
                                                      1},
                                           ChangeCase{"WideTankMovedMonitorInsideAYield",
                                                      MonitorMode::Span,
                                                      {kPrimary, kRight},
                                                      {kPrimary, kLeft},
                                                      When::InsideAYield,
                                                      1,
                                                      1,
                                                      {false, false},
                                                      1,
                                                      1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SaverScreensTest, AnUnannouncedChangeIsFoundByTheLookAndCoveredAtTheSafePoint) {
  Start(MonitorMode::Each, {kPrimary});
  EXPECT_EQ(desktop.lookInterval, 1000);
  desktop.display = DesktopOf({kPrimary, kRight});
  desktop.LookDue();
  EXPECT_TRUE(desktop.log.empty());
  screens->AtSafePoint();
  ExpectCovered({kPrimary, kRight});
}

TEST_F(SaverScreensTest, AJumpIsJudgedAtTheNextLookWithoutWaiting) {
  Start(MonitorMode::Each, {kPrimary});
  desktop.now = 5000;
  // The desktop changed meanwhile: the system moved the pointer, no input.
  screens->HoldJump();
  EXPECT_EQ(desktop.lookInterval, 40);
  desktop.display = DesktopOf({kPrimary, kRight});
  desktop.LookDue();
  screens->AtSafePoint();
  EXPECT_EQ(desktop.lookInterval, 1000);
  ExpectCovered({kPrimary, kRight});
  // Lately changed: still settling, so no jump is held at all.
  desktop.now += 500;
  screens->HoldJump();
  EXPECT_EQ(desktop.lookInterval, 1000);
  // Settled and unchanged at the next look: the jump is input.
  desktop.now += 1000;
  screens->HoldJump();
  desktop.LookDue();
  EXPECT_THROW(screens->AtSafePoint(), testing::ProgramEnded);
}

TEST_F(SaverScreensTest, AsleepTheDesktopIsNotLookedAtAndOnWakingItIsAtOnce) {
  Start(MonitorMode::Each, {kPrimary});
  screens->SetAsleep(true);
  EXPECT_EQ(desktop.lookInterval, 0);
  for (const auto& [id, window] : desktop.windows) EXPECT_TRUE(window->asleep);
  desktop.display = DesktopOf({kPrimary, kRight});
  screens->SetAsleep(false);
  EXPECT_EQ(desktop.lookInterval, 1000);
  screens->AtSafePoint();
  ExpectCovered({kPrimary, kRight});
  EXPECT_FALSE(desktop.Over(kRight).front()->asleep);

  // A jump still counts while asleep, after its one look.
  desktop.now += 5000;
  screens->SetAsleep(true);
  screens->HoldJump();
  EXPECT_EQ(desktop.lookInterval, 40);
  desktop.LookDue();
  EXPECT_THROW(screens->AtSafePoint(), testing::ProgramEnded);
  EXPECT_EQ(desktop.lookInterval, 0);
}

TEST_F(SaverScreensTest, AWindowOpenedLaterIsSwitchedAsTheOthers) {
  Start(MonitorMode::Each, {kPrimary});
  screens->Disable();
  screens->SetAsleep(true);
  Announce({kPrimary, kRight});
  screens->AtSafePoint();
  FakeMonitorWindow& added = *desktop.Over(kRight).front();
  EXPECT_FALSE(added.enabled);
  EXPECT_TRUE(added.asleep);
  EXPECT_FALSE(added.timerEnabled);  // the primary's timer steps every tank
  EXPECT_EQ(added.events, form.get());
}

}  // namespace
}  // namespace quill::saver
