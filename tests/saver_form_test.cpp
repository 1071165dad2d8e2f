#include "saver/saver_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "failure_trace.h"
#include "fake/fake_platform.h"
#include "platform/win32_numbers.h"

namespace quill::saver {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakePlatform;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ProgramEnded;

class SaverFormTest : public ::testing::Test {
 protected:
  SaverFormTest() {
    values.settings.FishSpeed = 1;
    fake.cursorCount = -2;  // as the load sequence leaves it
    // The next look finds the desktop as it was: the jump counts.
    fake.onHoldJump = [this] { form.OnPointerJumped(); };
  }

  // Protection on, with the prompt answering `outcome`.
  void PromptAnswers(std::int16_t outcome) {
    values.settings.PWProtected = true;
    fake.onShowModal = [this, outcome](platform::Form shown) {
      if (shown == platform::Form::PasswordPrompt) values.PromptResult = outcome;
    };
  }

  // Calls from the prompt on, without the cursor loop's repeats.
  std::vector<std::string> CallsAfterPrompt() const {
    std::vector<std::string> tail;
    bool prompted = false;
    for (const std::string& call : fake.calls) {
      prompted = prompted || call == "ShowModal(PasswordPrompt)";
      if (prompted && (tail.empty() || tail.back() != call)) tail.push_back(call);
    }
    return tail;
  }

  // Where the last of the calls listed was made; -1 for none.
  std::ptrdiff_t LastOf(std::initializer_list<std::string_view> calls) const {
    for (auto call = fake.calls.rbegin(); call != fake.calls.rend(); ++call) {
      if (std::find(calls.begin(), calls.end(), *call) != calls.end()) {
        return fake.calls.rend() - call - 1;
      }
    }
    return -1;
  }

  // The saver swims on after its prompt or notice: its windows take input
  // again and are back on top of them, the fish step and the cursor is hidden.
  void ExpectSwimmingOn() const {
    EXPECT_EQ(LastOf({"Enable"}), LastOf({"Enable", "Disable"}));
    EXPECT_GT(LastOf({"SetWindowPosTopmost"}),
              LastOf({"ShowModal(PasswordPrompt)", "ShowModal(WrongPasswordNotice)"}));
    EXPECT_EQ(LastOf({"SetTimerEnabled(true)"}),
              LastOf({"SetTimerEnabled(true)", "SetTimerEnabled(false)"}));
    EXPECT_GE(LastOf({"SetTimerEnabled(true)"}), 0);
    EXPECT_EQ(fake.cursorCount, -1);
    EXPECT_THAT(fake.calls, Not(Contains("EndProgram")));
  }

  FakePlatform fake;
  password::ProcessValues values;
  app::SystemLock lock{fake, fake};
  FishModel fish{fake, fake, fake, values.settings};
  SaverForm form{{fake, fake, fake}, values, lock, {&fish}};
};

TEST_F(SaverFormTest, FirstActivationSetsUpTheFishAndStepsOnceLaterOnesDoNothing) {
  fake.randoms = {0.1, 0.1};
  form.FirstActivate = true;
  form.OnActivate();
  EXPECT_EQ(fake.CallsStartingWith("SetTimerInterval").size(), 1u);
  EXPECT_EQ(fake.CallsStartingWith("MoveImage").size(), 1u);
  EXPECT_EQ(fish.fish()[0].x, 45);

  fake.calls.clear();
  form.OnActivate();
  EXPECT_THAT(fake.calls, IsEmpty());
}

// One set of fish per monitor, each drawn through a view of its own.
struct Monitor {
  explicit Monitor(const settings::Settings& settings) : fish(view, view, view, settings) {
    view.randoms = {0.5, 0.5, 0.5, 0.5};  // set up twice at most
  }
  FakePlatform view;
  FishModel fish;
  std::size_t Steps() const { return view.CallsStartingWith("MoveImage").size(); }
};

TEST_F(SaverFormTest, TheFishOfEveryMonitorAreSetUpAndSteppedTogether) {
  Monitor left(values.settings);
  Monitor right(values.settings);
  SaverForm saver{{fake, fake, fake}, values, lock, {&left.fish, &right.fish}};
  saver.FirstActivate = true;
  saver.OnActivate();
  for (const Monitor* monitor : {&left, &right}) {
    EXPECT_EQ(monitor->view.CallsStartingWith("ShowImage").size(), 1u);
    EXPECT_EQ(monitor->Steps(), 1u);
  }

  // A tick that comes while the first monitor's fish yield starts no step of its own.
  left.view.onYield = [&saver] { saver.OnTimer(); };
  saver.OnTimer();
  EXPECT_EQ(left.Steps(), 2u);
  EXPECT_EQ(right.Steps(), 2u);

  // A monitor added while the fish swim gets its fish at once; one taken away stops.
  Monitor added(values.settings);
  saver.ReplaceFish({&left.fish, &added.fish}, {false, true});
  EXPECT_EQ(added.view.CallsStartingWith("ShowImage").size(), 1u);
  EXPECT_EQ(left.view.CallsStartingWith("ShowImage").size(), 1u);  // not set up again
  saver.OnTimer();
  EXPECT_EQ(left.Steps(), 3u);
  EXPECT_EQ(right.Steps(), 2u);
  EXPECT_EQ(added.Steps(), 1u);

  // A kept monitor of another size or scaling: its fish are laid out anew there.
  saver.ReplaceFish({&left.fish, &added.fish}, {true, false});
  EXPECT_EQ(left.view.CallsStartingWith("ShowImage").size(), 2u);
  EXPECT_EQ(added.view.CallsStartingWith("ShowImage").size(), 1u);
}

TEST_F(SaverFormTest, ResumedWithAnotherProgramInFrontTheSaverSwimsOnUntilTheNextDisturbance) {
  PromptAnswers(password::kPromptCancelled);  // Cancel, or the prompt's timeout
  form.OnDeactivatedByOtherProgram();
  ASSERT_EQ(fake.CallsStartingWith("ShowModal").size(), 1u);
  // The windows take input again and find the other program still in front.
  form.OnDeactivatedByOtherProgram();
  EXPECT_EQ(fake.CallsStartingWith("ShowModal").size(), 1u);
  ExpectSwimmingOn();
  form.OnDisturbance();
  EXPECT_EQ(fake.CallsStartingWith("ShowModal").size(), 2u);
  // Active again, losing the activation counts once more.
  form.OnActivate();
  form.OnDeactivatedByOtherProgram();
  EXPECT_EQ(fake.CallsStartingWith("ShowModal").size(), 3u);
}

TEST_F(SaverFormTest, MonitorsChangedBeforeTheFirstActivationWaitForIt) {
  Monitor added(values.settings);
  fake.randoms = {0.1, 0.1};
  form.FirstActivate = true;
  form.ReplaceFish({&fish, &added.fish}, {true, true});
  EXPECT_THAT(added.view.CallsStartingWith("ShowImage"), IsEmpty());
  form.OnActivate();
  EXPECT_EQ(added.view.CallsStartingWith("ShowImage").size(), 1u);
}

TEST_F(SaverFormTest, WindowsOfMonitorsThatWentCloseOnlyBetweenStepsAndNeverUnderTheForms) {
  EXPECT_TRUE(form.MayCloseWindows());
  bool closeDuringStep = true;
  fake.onYield = [&] { closeDuringStep = form.MayCloseWindows(); };
  form.OnTimer();
  EXPECT_FALSE(closeDuringStep);

  // Opened by a key handled while a fish yields, and opened between steps.
  PromptAnswers(password::kPromptCancelled);
  std::vector<bool> closeUnderPrompt;
  fake.onShowModal = [&](platform::Form) {
    closeUnderPrompt.push_back(form.MayCloseWindows());
    values.PromptResult = password::kPromptCancelled;
  };
  bool keyDuringStep = true;
  fake.onYield = [&] {
    if (std::exchange(keyDuringStep, false)) form.OnDisturbance();
  };
  form.OnTimer();
  form.OnDisturbance();
  EXPECT_THAT(closeUnderPrompt, ElementsAre(false, false));
  EXPECT_TRUE(form.MayCloseWindows());
}

TEST_F(SaverFormTest, AKeyMetWhileAFishYieldsOpensThePromptOnceTheStepIsOver) {
  PromptAnswers(password::kPromptCancelled);
  bool promptInStep = false;
  fake.onShowModal = [&](platform::Form) {
    promptInStep = promptInStep || !form.MayChangeWindows();
    values.PromptResult = password::kPromptCancelled;
  };
  bool keyed = false;
  fake.onYield = [&] {
    if (!std::exchange(keyed, true)) form.OnDisturbance();
  };
  form.OnTimer();
  EXPECT_FALSE(promptInStep);
  EXPECT_EQ(fake.CallsStartingWith("ShowModal").size(), 1u);
  ExpectSwimmingOn();
}

TEST_F(SaverFormTest, UnprotectedDisturbanceRestoresAndEnds) {
  EXPECT_THROW(form.OnDisturbance(), ProgramEnded);
  EXPECT_EQ(fake.calls.front(), "SetTimerEnabled(false)");
  EXPECT_THAT(fake.CallsStartingWith("SystemParametersInfoA"),
              ElementsAre("SystemParametersInfoA(97,0)"));
  EXPECT_EQ(fake.calls.back(), "EndProgram");
  // UnhideCursor takes -2 to 0, RestoreSystem's own once more to 1.
  EXPECT_EQ(fake.cursorCount, 1);
}

struct OutcomeCase {
  const char* name;
  std::int16_t promptResult;
  std::vector<std::string> shown;  // the dialogs, in turn
  bool ends;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class EndSaverOutcomeTest : public SaverFormTest,
                            public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(EndSaverOutcomeTest, ActsOnThePromptResult) {
  PromptAnswers(GetParam().promptResult);
  if (GetParam().ends) {
    EXPECT_THROW(form.EndSaver(), ProgramEnded);
    // The system as the saver found it, then the end.
    EXPECT_THAT(CallsAfterPrompt(), Contains("SetTaskSwitchGuard(false)"));
    EXPECT_EQ(fake.calls.back(), "EndProgram");
  } else {
    form.EndSaver();
    ExpectSwimmingOn();
  }
  EXPECT_THAT(fake.CallsStartingWith("ShowModal"), ElementsAreArray(GetParam().shown));
  // No saver window on any monitor takes a click while the prompt is up.
  const auto prompt = std::find(fake.calls.begin(), fake.calls.end(), "ShowModal(PasswordPrompt)");
  ASSERT_NE(prompt, fake.calls.begin());
  EXPECT_EQ(*(prompt - 1), "Disable");
}

const std::vector<std::string> kPrompt = {"ShowModal(PasswordPrompt)"};

INSTANTIATE_TEST_SUITE_P(
    Outcomes, EndSaverOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Accepted", 1, kPrompt, true}, OutcomeCase{"Cancelled", 2, kPrompt, false},
        OutcomeCase{
            "Wrong", 3, {"ShowModal(PasswordPrompt)", "ShowModal(WrongPasswordNotice)"}, false},
        OutcomeCase{"NoneSet", 0, kPrompt, true}, OutcomeCase{"Unknown", 7, kPrompt, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SaverFormTest, FailureDuringTheHandOverRecoversTheSaverAndLeavesATrace) {
  values.settings.PWProtected = true;
  fake.failing = {"ShowModal"};
  testing::FailureTrace trace;
  form.EndSaver();
  ExpectSwimmingOn();
  EXPECT_THAT(trace.Written(), HasSubstr("ShowModal(PasswordPrompt)"));
}

// A pointer move reported by the primary monitor's window, at the desktop's origin.
platform::PointerMove OnPrimary(int x, int y) { return {0, 0, x, y}; }

// Everything that reaches the saver while its prompt or notice is up: a key,
// a click, a pointer jump, the loss of the activation and Ctrl+Esc through the first filter.
void DisturbEverything(SaverForm& form) {
  form.OnDisturbance();
  form.OnMouseMove(OnPrimary(100, 100));
  form.OnMouseMove(OnPrimary(400, 400));
  form.OnDeactivatedByOtherProgram();
  std::uint32_t message = 0x0312;  // WM_HOTKEY, Ctrl+Esc
  std::int16_t noDefault = 0;
  form.OnWinHook1(FakePlatform::kSaverHandle, message, 0, (27u << 16) | 2, noDefault);
  EXPECT_EQ(message, 0u);  // still swallowed
  EXPECT_EQ(noDefault, -1);
}

TEST_F(SaverFormTest, NothingReachesEndSaverWhileThePromptOrNoticeIsUp) {
  values.settings.PWProtected = true;
  form.LastForeground = FakePlatform::kSaverHandle;
  fake.onShowModal = [this](platform::Form shown) {
    DisturbEverything(form);
    if (shown == platform::Form::PasswordPrompt) values.PromptResult = password::kPromptWrong;
  };
  form.OnDisturbance();
  EXPECT_THAT(fake.CallsStartingWith("ShowModal"),
              ElementsAre("ShowModal(PasswordPrompt)", "ShowModal(WrongPasswordNotice)"));
  // Raising the remembered window (the saver) would bury the form.
  EXPECT_THAT(fake.CallsStartingWith("SetForegroundWindow"), IsEmpty());
  // A key meant for another program, or the loss of the activation, brings
  // the dialog that is up back in front, each time.
  EXPECT_EQ(fake.CallsStartingWith("BringForward").size(), 4u);
  EXPECT_FALSE(form.HasMouseReference());  // a move during the prompt records nothing

  // Resumed: the next disturbance opens a fresh prompt.
  fake.calls.clear();
  PromptAnswers(password::kPromptCancelled);
  form.OnDisturbance();
  EXPECT_THAT(fake.CallsStartingWith("ShowModal"), ElementsAre("ShowModal(PasswordPrompt)"));
}

TEST_F(SaverFormTest, DisturbanceInTheMiddleOfAStepLetsTheStepFinishAfterResuming) {
  values.settings.NumFish = 2;
  fake.randoms = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
  fish.InitFish();
  PromptAnswers(password::kPromptCancelled);
  fake.onYield = [this] {
    fake.onYield = nullptr;
    form.OnDisturbance();  // a click handled while the first fish yields
  };
  fish.MoveFish();
  EXPECT_EQ(fake.CallsStartingWith("MoveImage").size(), 3u);
  EXPECT_EQ(fake.CallsStartingWith("ShowModal").size(), 1u);
}

// Two monitors side by side and one above, as their windows place them on
// the desktop: the second left of the primary, the third above it.
constexpr int kLeftMonitor = -1920;
constexpr int kAboveMonitor = -1440;

platform::PointerMove OnLeft(int x, int y) { return {kLeftMonitor, 0, x, y}; }
platform::PointerMove Above(int x, int y) { return {0, kAboveMonitor, x, y}; }

struct MovesCase {
  const char* name;
  std::vector<platform::PointerMove> moves;  // successive reports, each from its window
  int endsAt;                                // index of the move that ends, or -1
};
void PrintTo(const MovesCase& c, std::ostream* out) { *out << c.name; }

class MovementCheckTest : public SaverFormTest, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(MovementCheckTest, EndsOnlyOnAJumpOfMoreThanTwoPixelsOnTheDesktop) {
  int ended = -1;
  const auto& moves = GetParam().moves;
  for (int i = 0; i < static_cast<int>(moves.size()) && ended < 0; ++i) {
    try {
      form.OnMouseMove(moves[i]);
    } catch (const ProgramEnded&) {
      ended = i;
    }
  }
  EXPECT_EQ(ended, GetParam().endsAt);
}

std::vector<platform::PointerMove> SlowWalkAcrossTheSeam() {
  std::vector<platform::PointerMove> walk;
  for (int x = 1800; x < 1920; x += 2) walk.push_back(OnLeft(x, 500));
  for (int x = 0; x < 200; x += 2) walk.push_back(OnPrimary(x, 500));
  return walk;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovementCheckTest,
    ::testing::Values(
        MovesCase{"FirstMoveOnlyRecords", {OnPrimary(500, 400)}, -1},
        MovesCase{"ThreePixelJumpEnds", {OnPrimary(100, 100), OnPrimary(103, 100)}, 1},
        MovesCase{"ThreePixelJumpUpEnds", {OnLeft(100, 100), OnLeft(100, 97)}, 1},
        MovesCase{"TwoPixelStepsNeverEnd", SlowWalkAcrossTheSeam(), -1},
        MovesCase{"JumpAfterSlowWalkEnds",
                  {OnPrimary(10, 10), OnPrimary(12, 12), OnPrimary(14, 14), OnPrimary(20, 14)},
                  3},
        // The seam between two monitors is one pixel wide, like any other.
        MovesCase{"OnePixelAcrossTheSeamDoesNotEnd", {OnLeft(1919, 500), OnPrimary(0, 500)}, -1},
        MovesCase{"OnePixelIntoTheMonitorAboveDoesNotEnd", {OnPrimary(10, 0), Above(10, 1439)}, -1},
        MovesCase{"JumpAcrossTheSeamEnds", {OnLeft(1917, 500), OnPrimary(1, 500)}, 1},
        // A window made or moved under a still pointer reports it in its own place.
        MovesCase{"NewWindowUnderAStillPointerDoesNotEnd",
                  {OnLeft(100, 100), {kLeftMonitor + 100, 0, 0, 100}},
                  -1},
        // The desktop's top row and left column are places like any other.
        MovesCase{"JumpFromTheTopRowEnds", {OnPrimary(100, 0), OnPrimary(300, 300)}, 1},
        MovesCase{
            "WideDesktopPositionsDoNotWrap", {OnPrimary(30000, 10), OnPrimary(30002, 10)}, -1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SaverFormTest, ClickClearsTheMovementReference) {
  PromptAnswers(password::kPromptCancelled);
  form.OnMouseMove(OnPrimary(100, 100));
  form.OnDisturbance();
  EXPECT_FALSE(form.HasMouseReference());
  form.OnMouseMove(OnPrimary(400, 400));  // only records: the reference was unset
  EXPECT_EQ(fake.CallsStartingWith("ShowModal").size(), 1u);
}

TEST_F(SaverFormTest, APointerMovedByADisplayChangeIsNoInput) {
  form.OnMouseMove(OnPrimary(1500, 1000));
  fake.onHoldJump = nullptr;               // the next look finds the desktop changed
  form.OnMouseMove(OnPrimary(1023, 767));  // before the saver hears of the change
  EXPECT_THAT(fake.calls, Contains("HoldJump"));
  fake.onHoldJump = [this] { form.OnPointerJumped(); };
  form.OnDisplayChanging();
  form.OnMouseMove(OnPrimary(1100, 700));
  form.ReplaceFish({&fish}, {false});      // the windows are covered anew
  form.OnMouseMove(OnPrimary(1200, 700));  // a window put back under the pointer
  form.OnMouseMove(OnPrimary(1201, 700));
  EXPECT_TRUE(form.HasMouseReference());
}

TEST_F(SaverFormTest, LosingTheActivationToAnotherProgramDisturbsOnceTheFishSwim) {
  form.FirstActivate = true;
  form.OnDeactivatedByOtherProgram();  // still coming up: nothing
  EXPECT_THAT(fake.CallsStartingWith("SetTimerEnabled"), IsEmpty());
  form.FirstActivate = false;
  EXPECT_THROW(form.OnDeactivatedByOtherProgram(), ProgramEnded);

  fake.calls.clear();
  PromptAnswers(password::kPromptCancelled);
  form.OnDeactivatedByOtherProgram();  // protected: the prompt takes the foreground back
  EXPECT_THAT(fake.CallsStartingWith("ShowModal"), ElementsAre("ShowModal(PasswordPrompt)"));
}

TEST_F(SaverFormTest, WinHook1SwallowsScreenSaveRequestsAndCtrlEsc) {
  form.LastForeground = 0x77;
  const struct {
    std::uint32_t message, wParam, lParam;
    std::uint32_t messageAfter;
    std::int16_t noDefaultAfter;
  } cases[] = {
      {0x0112, 0xF140, 0, 0, -1},                   // WM_SYSCOMMAND, SC_SCREENSAVE
      {0x0112, 0xF130, 0, 0, -1},                   // SC_TASKLIST
      {0x0112, 0xF020, 0, 0x0112, 0},               // SC_MINIMIZE passes
      {0x0312, 0, (27u << 16) | 2, 0, -1},          // WM_HOTKEY Ctrl+Esc
      {0x0312, 0xA009, (9u << 16) | 1, 0x0312, 0},  // Alt+Tab hot key passes
  };
  for (const auto& c : cases) {
    fake.calls.clear();
    std::uint32_t message = c.message;
    std::int16_t noDefault = 0;
    form.OnWinHook1(FakePlatform::kSaverHandle, message, c.wParam, c.lParam, noDefault);
    EXPECT_EQ(message, c.messageAfter) << std::hex << c.message << " " << c.wParam;
    EXPECT_EQ(noDefault, c.noDefaultAfter) << std::hex << c.message << " " << c.wParam;
    const bool ctrlEsc = c.message == 0x0312 && c.messageAfter == 0;
    EXPECT_EQ(fake.CallsStartingWith("SetForegroundWindow").size(), ctrlEsc ? 1u : 0u);
  }
  EXPECT_THAT(fake.calls, IsEmpty());  // Alt+Tab: nothing called
}

TEST_F(SaverFormTest, WinHook2RemembersTheForegroundWindowOnActivation) {
  std::uint32_t message = 0x0006;  // WM_ACTIVATE
  std::int16_t noDefault = 0;
  fake.foreground = 0x42;
  form.OnWinHook2(FakePlatform::kSaverHandle, message, 0x00010001, 0, noDefault);
  EXPECT_EQ(form.LastForeground, 0x42u);

  fake.foreground = 0;  // no foreground window: the last one is kept
  form.OnWinHook2(FakePlatform::kSaverHandle, message, 1, 0, noDefault);
  EXPECT_EQ(form.LastForeground, 0x42u);

  fake.calls.clear();
  form.OnWinHook2(FakePlatform::kSaverHandle, message, 0x00010000, 0, noDefault);  // WA_INACTIVE
  EXPECT_THAT(fake.calls, IsEmpty());
}

platform::PowerBroadcast Event(std::uint32_t event) {
  return {event, platform::PowerSetting::Other, std::nullopt};
}

platform::PowerBroadcast DisplayState(std::uint32_t state) {
  return {platform::kPbtPowerSettingChange, platform::PowerSetting::ConsoleDisplay, state};
}

TEST_F(SaverFormTest, WhileTheDisplayIsOffTheWindowsSleepAndInputStillEndsTheSaver) {
  form.OnPowerBroadcast(DisplayState(platform::kPowerMonitorOff));
  form.OnPowerBroadcast(DisplayState(platform::kPowerMonitorOff));  // said again: nothing more
  form.OnPowerBroadcast(DisplayState(platform::kPowerMonitorDim));
  form.OnPowerBroadcast(DisplayState(platform::kPowerMonitorOn));
  EXPECT_THAT(fake.CallsStartingWith("SetAsleep"),
              ElementsAre("SetAsleep(true)", "SetAsleep(false)"));

  form.OnPowerBroadcast(DisplayState(platform::kPowerMonitorOff));
  EXPECT_THROW(form.OnDisturbance(), ProgramEnded);
}

TEST_F(SaverFormTest, AfterAWakeFromSleepThePointerIsMeasuredAfreshAndEveryWindowDrawn) {
  form.OnMouseMove(OnPrimary(100, 100));
  form.OnPowerBroadcast(Event(platform::kPbtApmSuspend));
  EXPECT_TRUE(form.HasMouseReference());  // sleep itself is no input
  form.OnPowerBroadcast(Event(platform::kPbtApmResumeAutomatic));
  EXPECT_FALSE(form.HasMouseReference());
  form.OnMouseMove(OnPrimary(700, 500));  // moved while asleep: only recorded
  form.OnPowerBroadcast(Event(platform::kPbtApmResumeSuspend));
  form.OnMouseMove(OnPrimary(900, 500));
  EXPECT_THAT(fake.CallsStartingWith("SetAsleep"),
              ElementsAre("SetAsleep(true)", "SetAsleep(false)", "SetAsleep(false)"));
  EXPECT_THAT(fake.CallsStartingWith("ShowModal"), IsEmpty());
}

TEST_F(SaverFormTest, OnBatterySaverEveryMonitorsFishTakeTwoStepsATick) {
  // Heard before the fish are set up, as the system tells a new listener at once.
  const platform::PowerBroadcast saverOn{platform::kPbtPowerSettingChange,
                                         platform::PowerSetting::PowerSaving, 1};
  form.OnPowerBroadcast(saverOn);
  fake.randoms = {0.1, 0.1};
  form.FirstActivate = true;
  form.OnActivate();
  EXPECT_EQ(fake.CallsStartingWith("SetTimerInterval").front(), "SetTimerInterval(50)");
  EXPECT_EQ(fish.fish()[0].x, 90);
  form.OnTimer();
  EXPECT_EQ(fish.fish()[0].x, 180);

  // A monitor added later swims at the same pace.
  Monitor added(values.settings);
  form.ReplaceFish({&fish, &added.fish}, {false, true});
  EXPECT_EQ(added.view.CallsStartingWith("SetTimerInterval").front(), "SetTimerInterval(50)");

  form.OnPowerBroadcast({platform::kPbtPowerSettingChange, platform::PowerSetting::PowerSaving, 0});
  form.OnTimer();
  EXPECT_EQ(fish.fish()[0].x, 225);
  EXPECT_EQ(added.view.CallsStartingWith("SetTimerInterval").back(), "SetTimerInterval(25)");
}

}  // namespace
}  // namespace quill::saver
