#include "saver/fish_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fake/fake_platform.h"
#include "fish_layout_cases.h"
#include "saver/rounding.h"
#include "saver/sprite_sheets.h"

namespace quill::saver {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Random numbers that make Int(2r + 1) pick the direction and Int(5r) the sheet.
constexpr double kGoLeft = 0.25;
constexpr double kGoRight = 0.75;
double SheetDraw(int sheet) { return (sheet + 0.5) / kSheetCount; }

class FishModelTest : public ::testing::Test {
 protected:
  // Sets up `sheets.size()` fish with the given sheets and directions.
  void Init(const std::vector<int>& sheets, const std::vector<FishDir>& dirs = {}) {
    settings.NumFish = static_cast<std::int16_t>(sheets.size() - 1);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const FishDir dir = i < dirs.size() ? dirs[i] : FishDir::Left;
      fake.randoms.push_back(dir == FishDir::Left ? kGoLeft : kGoRight);
      fake.randoms.push_back(SheetDraw(sheets[i]));
    }
    model.InitFish();
    fake.calls.clear();
  }

  std::vector<std::int32_t> Rows() const {
    std::vector<std::int32_t> rows;
    for (int i = 0; i <= settings.NumFish; ++i) rows.push_back(model.fish()[i].y);
    return rows;
  }

  // The cells fish `slot` shows on the next `steps` steps.
  std::vector<int> CellsShown(int slot, int steps) {
    std::vector<int> cells;
    for (int s = 0; s < steps; ++s) {
      model.MoveFish();
      cells.push_back(model.fish()[slot].frame);
    }
    return cells;
  }

  testing::FakePlatform fake;
  settings::Settings settings{"", false, "", 1, 0, ""};
  FishModel model{fake, fake, fake, settings};
};

TEST_F(FishModelTest, InitSetsTimerThenSeedsThenDrawsDirectionAndSheetPerFish) {
  settings.FishSpeed = 4;
  settings.NumFish = 1;
  fake.randoms = {0.4999, SheetDraw(3), 0.5, SheetDraw(4)};
  model.InitFish();

  std::vector<std::string> head(fake.calls.begin(), fake.calls.begin() + 8);
  EXPECT_THAT(head, ElementsAre("SetTimerInterval(100)", "Randomize", "Rnd", "Rnd",
                                "SetPicture(0,3,0)", "Rnd", "Rnd", "SetPicture(1,4,0)"));
  EXPECT_EQ(model.fish()[0].dir, FishDir::Left);
  EXPECT_EQ(model.fish()[0].step, 45);
  EXPECT_EQ(model.fish()[1].dir, FishDir::Right);
  EXPECT_EQ(model.fish()[1].step, -55);
  EXPECT_THAT(fake.CallsStartingWith("ShowImage"), ElementsAre("ShowImage(0)", "ShowImage(1)"));
}

TEST_F(FishModelTest, TimerIntervalIsFishSpeedTimes25Milliseconds) {
  for (int speed : {1, 4, 10}) {
    settings.FishSpeed = static_cast<std::int16_t>(speed);
    Init({0});
    fake.calls.clear();
    fake.randoms = {kGoLeft, SheetDraw(0)};
    model.InitFish();
    EXPECT_EQ(fake.calls.front(), "SetTimerInterval(" + std::to_string(speed * 25) + ")");
  }
}

TEST_F(FishModelTest, StartsSpreadAcrossTheWidthWithSpeedsBySlot) {
  Init({0, 1, 2, 3, 4, 0}, {FishDir::Left, FishDir::Right, FishDir::Left, FishDir::Right,
                            FishDir::Left, FishDir::Right});
  const std::int32_t xs[] = {0, 1152, 2304, 3456, 4608, 5760};
  const std::int32_t steps[] = {45, -55, 65, -75, 85, -95};
  for (int i = 0; i < platform::kFishSlots; ++i) {
    EXPECT_EQ(model.fish()[i].x, xs[i]) << "slot " << i;
    EXPECT_EQ(model.fish()[i].step, steps[i]) << "slot " << i;
  }
  EXPECT_EQ(model.NominalWidth(), 900);
}

// The fake's images against the layout the saver window gives (tests/win32/fish_layout_test.cpp).
class FishLayoutTest : public ::testing::TestWithParam<testing::FishLayoutCase> {};

TEST_P(FishLayoutTest, PlacesRowsByTheImagesHeightsInTwips) {
  testing::CaseScreen screen(GetParam());
  testing::FakePlatform view;
  EXPECT_THAT(testing::LaidOutRows(GetParam(), screen, view), ElementsAreArray(GetParam().rows));
}

INSTANTIATE_TEST_SUITE_P(Screens, FishLayoutTest, ::testing::ValuesIn(testing::kFishLayoutCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FishModelTest, ReadsTheScreenSizeEachTimeItIsUsed) {
  Init({0});
  fake.widthTwips = 1000;  // the right bound is now 1050
  for (int s = 0; s < 23; ++s) model.MoveFish();
  EXPECT_EQ(model.fish()[0].x, 1035);
  EXPECT_EQ(model.fish()[0].dir, FishDir::Left);
  model.MoveFish();
  EXPECT_EQ(model.fish()[0].x, 1080);
  EXPECT_EQ(model.fish()[0].dir, FishDir::Right);
}

TEST_F(FishModelTest, TurnsAtTheLeftBoundOnTheStepThatReachesIt) {
  Init({0}, {FishDir::Right});
  for (int s = 0; s < 23; ++s) model.MoveFish();
  EXPECT_EQ(model.fish()[0].x, -1035);
  EXPECT_EQ(model.fish()[0].dir, FishDir::Right);

  fake.calls.clear();
  model.MoveFish();  // step 24 reaches -1080 = -1.2 x NominalWidth
  const Fish& fish = model.fish()[0];
  EXPECT_EQ(fish.x, -1080);
  EXPECT_EQ(fish.dir, FishDir::Left);
  EXPECT_EQ(fish.step, 45);
  EXPECT_EQ(fish.frame, 1);
  // The picture of the turning step still faces the old way.
  EXPECT_THAT(fake.CallsStartingWith("SetPicture"), ElementsAre("SetPicture(0,0,4)"));
  EXPECT_THAT(fake.CallsStartingWith("MoveImage"), ElementsAre("MoveImage(0,-1080,4680)"));
}

struct WideScreenCase {
  int pixels;
  std::int32_t slot5Start;
  int stepsToTurn;  // slot 5 heading rightwards
  std::int32_t turnX;
};
void PrintTo(const WideScreenCase& c, std::ostream* out) { *out << c.pixels << " pixels"; }

class WideScreenTest : public FishModelTest,
                       public ::testing::WithParamInterface<WideScreenCase> {};

TEST_P(WideScreenTest, PositionsAndRightBoundStayInRange) {
  fake.widthTwips = GetParam().pixels * 15.0;
  Init({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(model.fish()[5].x, GetParam().slot5Start);
  for (int s = 1; s < GetParam().stepsToTurn; ++s) model.MoveFish();
  EXPECT_EQ(model.fish()[5].dir, FishDir::Left);
  model.MoveFish();
  EXPECT_EQ(model.fish()[5].x, GetParam().turnX);
  EXPECT_EQ(model.fish()[5].dir, FishDir::Right);
  EXPECT_EQ(model.fish()[5].step, -95);
}

INSTANTIATE_TEST_SUITE_P(Widths, WideScreenTest,
                         ::testing::Values(WideScreenCase{640, 5760, 46, 10130},
                                           WideScreenCase{3840, 34560, 273, 60495},
                                           WideScreenCase{7680, 69120, 546, 120990}),
                         [](const auto& param) { return std::to_string(param.param.pixels); });

TEST_F(FishModelTest, AnimationCycles) {
  Init({0, 0}, {FishDir::Left, FishDir::Right});
  std::vector<int> left, right;
  for (int s = 0; s < 7; ++s) {
    model.MoveFish();
    left.push_back(model.fish()[0].frame);
    right.push_back(model.fish()[1].frame);
  }
  EXPECT_THAT(left, ElementsAre(1, 2, 0, 1, 2, 0, 1));
  EXPECT_THAT(right, ElementsAre(1, 2, 3, 4, 3, 4, 3));
}

TEST_F(FishModelTest, AnimationAfterATurnTowardsLeft) {
  Init({0}, {FishDir::Right});
  for (int s = 0; s < 24; ++s) model.MoveFish();  // turns at the left bound
  EXPECT_THAT(CellsShown(0, 4), ElementsAre(2, 0, 1, 2));
}

TEST_F(FishModelTest, AnimationAfterATurnTowardsRight) {
  fake.widthTwips = 1000;
  Init({0}, {FishDir::Left});
  for (int s = 0; s < 24; ++s) model.MoveFish();  // turns at the right bound, 1050
  EXPECT_THAT(CellsShown(0, 4), ElementsAre(2, 3, 4, 3));
}

TEST_F(FishModelTest, EachFishIsDrawnThenYieldsBeforeTheNext) {
  Init({0, 1});
  model.MoveFish();
  EXPECT_THAT(fake.calls,
              ElementsAre("SetPicture(0,0,1)", "WidthTwips", "MoveImage(0,45,1800)", "Yield",
                          "SetPicture(1,1,1)", "WidthTwips", "MoveImage(1,1207,4320)", "Yield"));
}

TEST_F(FishModelTest, TickDuringAYieldDoesNotStartASecondStep) {
  Init({0, 0, 0});
  int yields = 0;
  fake.onYield = [&] {
    ++yields;
    model.MoveFish();  // a timer tick dispatched by the yield
  };
  model.MoveFish();
  EXPECT_EQ(yields, 3);
  EXPECT_EQ(fake.CallsStartingWith("SetPicture").size(), 3u);
  fake.onYield = nullptr;
  model.MoveFish();  // the next tick steps again
  EXPECT_EQ(model.fish()[0].x, 90);
}

TEST_F(FishModelTest, StepBeforeInitLeavesNoTrace) {
  settings.NumFish = 2;
  model.MoveFish();
  EXPECT_TRUE(fake.CallsStartingWith("ShowImage").empty());

  Init({1, 2, 3}, {FishDir::Right, FishDir::Left, FishDir::Right});
  testing::FakePlatform freshFake;
  FishModel fresh{freshFake, freshFake, freshFake, settings};
  freshFake.randoms = {kGoRight, SheetDraw(1), kGoLeft, SheetDraw(2), kGoRight, SheetDraw(3)};
  fresh.InitFish();
  for (int i = 0; i <= settings.NumFish; ++i) {
    const Fish& a = model.fish()[i];
    const Fish& b = fresh.fish()[i];
    EXPECT_EQ(std::tie(a.kind, a.dir, a.frame, a.x, a.y, a.step),
              std::tie(b.kind, b.dir, b.frame, b.x, b.y, b.step))
        << "slot " << i;
  }
}

TEST(StoreRoundedTest, RoundsHalvesToEvenAndClampsToTheField) {
  const struct {
    double value;
    std::int16_t stored;
  } cases[] = {{0.5, 0},     {1.5, 2},     {2.5, 2},     {-0.5, 0},      {-1.5, -2},
               {898.5, 898}, {901.5, 902}, {1e9, 32767}, {-1e9, -32768}, {2.4999, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(StoreRounded<std::int16_t>(c.value), c.stored) << c.value;
  }
}

TEST_F(FishModelTest, NominalWidthIsSixtyPixelsRounded) {
  for (auto [tpp, width] : {std::pair{15.0, 900}, {10.0, 600}, {14.975, 898}, {15.025, 902}}) {
    fake.twipsPerPixelX = tpp;
    Init({0});
    EXPECT_EQ(model.NominalWidth(), width) << tpp;
  }
}

// On battery saver: two steps a move, drawn once, so the fish keep their
// pace and turn where they would have; each drawing shows the next pose, so
// no fish's tail stands still. A narrow screen makes every fish turn.
TEST_F(FishModelTest, TwoStepsAMoveSwimAsTwoSingleMovesAndTurnThePoseOnce) {
  fake.widthTwips = 3000;
  const std::vector<int> sheets{0, 1, 2, 3, 4, 0};
  const std::vector<FishDir> dirs{FishDir::Left,  FishDir::Right, FishDir::Left,
                                  FishDir::Right, FishDir::Left,  FishDir::Right};
  testing::FakePlatform doubleFake;
  doubleFake.widthTwips = fake.widthTwips;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    doubleFake.randoms.push_back(dirs[i] == FishDir::Left ? kGoLeft : kGoRight);
    doubleFake.randoms.push_back(SheetDraw(sheets[i]));
  }
  FishModel doubled{doubleFake, doubleFake, doubleFake, settings};
  Init(sheets, dirs);
  doubled.SetStepsPerMove(2);
  doubled.InitFish();

  std::array<Fish, platform::kFishSlots> before = doubled.fish();
  for (int move = 0; move < 120; ++move) {
    model.MoveFish();
    model.MoveFish();
    doubleFake.calls.clear();
    doubled.MoveFish();
    for (int i = 0; i < platform::kFishSlots; ++i) {
      const Fish& a = model.fish()[i];
      const Fish& b = doubled.fish()[i];
      ASSERT_EQ(std::tie(a.dir, a.x, a.step), std::tie(b.dir, b.x, b.step))
          << "move " << move << ", slot " << i;
      if (b.dir == before[i].dir) {
        EXPECT_NE(b.frame, before[i].frame) << "move " << move << ", slot " << i;
      }
    }
    // One picture, one move and one yield a fish.
    ASSERT_EQ(doubleFake.CallsStartingWith("SetPicture").size(), sheets.size());
    ASSERT_EQ(doubleFake.CallsStartingWith("Yield").size(), sheets.size());
    before = doubled.fish();
  }
}

TEST_F(FishModelTest, TwoStepsAMoveTickAtTwiceTheIntervalOnceSetUp) {
  settings.FishSpeed = 4;
  model.SetStepsPerMove(2);
  EXPECT_TRUE(fake.CallsStartingWith("SetTimerInterval").empty());  // the window's own until then
  fake.randoms = {kGoLeft, SheetDraw(0)};
  model.InitFish();
  EXPECT_EQ(fake.calls.front(), "SetTimerInterval(200)");

  fake.calls.clear();
  model.SetStepsPerMove(2);  // no change
  model.SetStepsPerMove(1);
  EXPECT_THAT(fake.CallsStartingWith("SetTimerInterval"), ElementsAre("SetTimerInterval(100)"));
}

}  // namespace
}  // namespace quill::saver
