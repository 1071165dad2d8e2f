#include "saver/tank.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "fake/fake_platform.h"
#include "saver/fish_model.h"
#include "saver/monitor_plan.h"
#include "saver/sprite_sheets.h"

namespace quill::saver {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kGoLeft = 0.25;  // rightwards, towards larger x
constexpr double kGoRight = 0.75;
double SheetDraw(int sheet) { return (sheet + 0.5) / 5; }

const Monitor kPrimary{0, 0, 1920, 1080};

struct Placed {
  std::int32_t x;
  std::int32_t y;
};

// The last place image `image` was moved to in a window's own twips, if it was moved.
std::optional<Placed> LastMove(const std::vector<std::string>& calls, int image) {
  std::optional<Placed> last;
  for (const std::string& call : calls) {
    int i = 0;
    long x = 0;
    long y = 0;
    if (std::sscanf(call.c_str(), "MoveImage(%d,%ld,%ld)", &i, &x, &y) == 3 && i == image) {
      last = Placed{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    }
  }
  return last;
}

// One tank over the given monitors, a recording window on each.
class TankTest : public ::testing::Test {
 protected:
  void Span(const std::vector<Monitor>& monitors) {
    std::vector<Tank::Window> views;
    for (const Monitor& monitor : monitors) {
      windows.push_back(std::make_unique<testing::FakePlatform>());
      views.push_back({monitor, windows.back().get()});
    }
    span = std::make_unique<Tank>(SpanArea(monitors), views);
    model = std::make_unique<FishModel>(*span, random, *span, settings);
  }

  // Fish of the given sheets, all swimming the one way.
  void Init(const std::vector<int>& sheets, FishDir dir) {
    settings.NumFish = static_cast<std::int16_t>(sheets.size() - 1);
    for (const int sheet : sheets) {
      random.randoms.push_back(dir == FishDir::Left ? kGoLeft : kGoRight);
      random.randoms.push_back(SheetDraw(sheet));
    }
    model->InitFish();
    Clear();
  }

  void Clear() {
    for (auto& window : windows) window->calls.clear();
  }

  // One step; where fish `image` lands in each window's twips, if that window was told.
  std::vector<std::optional<Placed>> Step(int image = 0) {
    Clear();
    model->MoveFish();
    std::vector<std::optional<Placed>> places;
    for (auto& window : windows) places.push_back(LastMove(window->calls, image));
    return places;
  }

  testing::FakePlatform random;
  settings::Settings settings{"", false, "", 1, 0, ""};
  std::vector<std::unique_ptr<testing::FakePlatform>> windows;
  std::unique_ptr<Tank> span;
  std::unique_ptr<FishModel> model;
};

TEST_F(TankTest, LaysTheFishOutOverTheWholeRectangle) {
  // A second monitor above the primary and reaching further right.
  Span({kPrimary, {-400, -1200, 2560, 1200}});
  EXPECT_DOUBLE_EQ(span->WidthTwips(), 2560 * 15.0);
  EXPECT_DOUBLE_EQ(span->HeightTwips(), 2280 * 15.0);
  Init({0, 1}, FishDir::Left);
  // Two fish: rows at a quarter and at six tenths of the whole height.
  EXPECT_EQ(model->fish()[0].y, 8550);
  EXPECT_EQ(model->fish()[1].y, 20520);
  EXPECT_EQ(model->fish()[1].x, 4608);  // 12 % of the whole width
  EXPECT_THAT(windows[0]->CallsStartingWith("SetTimerInterval"), IsEmpty());
}

TEST_F(TankTest, AFishLeavingOneMonitorEntersTheNextAtTheSameHeight) {
  const Monitor right{1920, 0, 1920, 1080};
  Span({kPrimary, right});
  Init({0}, FishDir::Left);
  const std::int32_t row = model->fish()[0].y;
  bool crossed = false;
  std::int32_t last = -1;
  while (model->fish()[0].dir == FishDir::Left) {
    const std::vector<std::optional<Placed>> places = Step();
    const std::int32_t x = model->fish()[0].x;
    // On the primary the area's twips are its own; the second sees them 1920 pixels on.
    if (places[0]) {
      EXPECT_EQ(places[0]->x, x);
    }
    if (places[1]) {
      EXPECT_EQ(places[1]->x, x - 1920 * 15);
      EXPECT_EQ(places[1]->y, row);
    }
    if (places[0] && places[1]) crossed = true;
    // Each step the fish is somewhere unless it has swum off the far edge.
    if (x < 3840 * 15) {
      EXPECT_TRUE(places[0] || places[1]) << x;
    }
    ASSERT_GT(x, last);
    last = x;
  }
  EXPECT_TRUE(crossed);
  // It turned only past the outer right edge, 5 % of the whole width beyond it.
  EXPECT_GE(model->fish()[0].x, 1.05 * 3840 * 15);
  EXPECT_LT(model->fish()[0].x - 45, 1.05 * 3840 * 15);
}

TEST_F(TankTest, AWindowHearsOfAFishOnlyWhileItIsThere) {
  Span({kPrimary, {1920, 0, 1920, 1080}});
  Init({0}, FishDir::Left);
  // The first step tells every window where the fish is.
  Step();
  EXPECT_THAT(windows[1]->CallsStartingWith("MoveImage"), ElementsAre("MoveImage(0,-28755,10530)"));
  // Far inside the primary: one picture, one move and one yield there, nothing on the other.
  Step();
  EXPECT_THAT(windows[0]->calls,
              ElementsAre("SetPicture(0,0,2)", "MoveImage(0,90,10530)", "Yield"));
  EXPECT_THAT(windows[1]->calls, IsEmpty());
}

TEST_F(TankTest, GapsOfTheRectangleShowNoFish) {
  // 1000 pixels between the two monitors that neither shows.
  Span({kPrimary, {2920, 0, 1920, 1080}});
  Init({0}, FishDir::Left);
  const std::int32_t sheetWidth = CellRect(kSheetSizes[0], 0).width * 15;
  bool wasInGap = false;
  int stepsInGap = 0;
  while (model->fish()[0].x < 2920 * 15 + 1000) {
    const std::vector<std::optional<Placed>> places = Step();
    const std::int32_t x = model->fish()[0].x;
    const bool inGap = x >= 1920 * 15 + 2 * 15 && x + sheetWidth <= 2920 * 15 - 2 * 15;
    // The step that takes it off the primary moves it there once more, to clear its old place.
    if (inGap && wasInGap) {
      ++stepsInGap;
      EXPECT_FALSE(places[0]) << x;
      EXPECT_FALSE(places[1]) << x;
      // The events are still handled while nothing is drawn.
      EXPECT_THAT(windows[0]->CallsStartingWith("Yield"), ElementsAre("Yield"));
    }
    wasInGap = inGap;
  }
  EXPECT_GT(stepsInGap, 200);
  EXPECT_EQ(model->fish()[0].dir, FishDir::Left);
}

TEST_F(TankTest, MonitorsLeftOfAndAboveThePrimaryHoldTheStartOfTheTank) {
  const Monitor leftAbove{-1280, -200, 1280, 1024};
  Span({kPrimary, leftAbove});
  Init({0}, FishDir::Right);
  // The tank starts at the left monitor's left edge and its top, the primary 1280 pixels in.
  const std::int32_t row = model->fish()[0].y;
  Step();
  const std::vector<std::optional<Placed>> places = Step();
  ASSERT_TRUE(places[1]);
  EXPECT_EQ(places[1]->x, -90);
  EXPECT_EQ(places[1]->y, row);
  EXPECT_FALSE(places[0]);
  // The row 200 pixels lower on the primary, whose top lies that far below the tank's.
  Init({0}, FishDir::Left);
  while (model->fish()[0].x < 1280 * 15 + 300) Step();
  const std::vector<std::optional<Placed>> later = Step();
  ASSERT_TRUE(later[0]);
  EXPECT_EQ(later[0]->x, model->fish()[0].x - 1280 * 15);
  EXPECT_EQ(later[0]->y, row - 200 * 15);
  // Turning at the outer left edge, not at the primary's.
  Init({0}, FishDir::Right);
  for (int s = 0; s < 23; ++s) Step();
  EXPECT_EQ(model->fish()[0].dir, FishDir::Right);
  Step();
  EXPECT_EQ(model->fish()[0].dir, FishDir::Left);
}

// Twips of the tank are the primary's; a 144-dpi monitor places the fish at
// the same virtual-screen pixel, in its own twips of 10 to the pixel.
TEST_F(TankTest, AMonitorOfAnotherDpiPlacesTheFishAtTheSamePixel) {
  const Monitor scaled{1920, 0, 2880, 1620, 10, 10};
  Span({kPrimary, scaled});
  EXPECT_DOUBLE_EQ(span->HeightTwips(), 1620 * 15.0);
  Init({0}, FishDir::Left);
  const std::int32_t row = model->fish()[0].y;
  while (model->fish()[0].x < 1920 * 15 + 150) Step();
  const std::vector<std::optional<Placed>> places = Step();
  ASSERT_TRUE(places[1]);
  EXPECT_EQ(places[1]->x, (model->fish()[0].x / 15 - 1920) * 10);
  EXPECT_EQ(places[1]->y, row / 15 * 10);
}

TEST_F(TankTest, AChangeOfMonitorsTellsEveryWindowWhereEachFishIs) {
  Span({kPrimary, {1920, 0, 1920, 1080}});
  Init({0}, FishDir::Left);
  Step();
  testing::FakePlatform added;
  span->SetWindows(SpanArea({kPrimary, {1920, 0, 1920, 1080}, {-1920, 0, 1920, 1080}}),
                   {{kPrimary, windows[0].get()},
                    {{1920, 0, 1920, 1080}, windows[1].get()},
                    {{-1920, 0, 1920, 1080}, &added}});
  Init({0}, FishDir::Left);
  model->MoveFish();
  // The fish now starts on the new left monitor; the others move theirs away.
  EXPECT_TRUE(LastMove(added.calls, 0));
  EXPECT_TRUE(LastMove(windows[0]->calls, 0));
  EXPECT_TRUE(LastMove(windows[1]->calls, 0));
  EXPECT_THAT(added.CallsStartingWith("ShowImage"), ElementsAre("ShowImage(0)"));
}

TEST_F(TankTest, WindowsChangedWhileAWindowYieldsLeaveTheYieldWhole) {
  // The first window's yield lays the tank out over three monitors: the list
  // it was walking grows past its room and moves (freed memory under ASan).
  const Monitor right{1920, 0, 1920, 1080};
  const Monitor left{-1920, 0, 1920, 1080};
  Span({kPrimary, right});
  Init({0}, FishDir::Left);
  testing::FakePlatform added;
  bool changed = false;
  windows[0]->onYield = [&] {
    if (changed) return;
    changed = true;
    span->SetWindows(SpanArea({kPrimary, right, left}),
                     {{kPrimary, windows[0].get()}, {right, windows[1].get()}, {left, &added}});
  };
  span->MoveImage(0, 0, 0);
  span->MoveImage(0, static_cast<std::int32_t>(1920 * 15), 0);
  span->Yield();
  EXPECT_TRUE(changed);
  // The tank goes on over the three.
  Clear();
  model->MoveFish();
  EXPECT_TRUE(LastMove(added.calls, 0));
}

TEST_F(TankTest, ATankOverOneMonitorPlacesEachFishWhereTheModelHasIt) {
  // Each monitor's own tank, at 96 dpi and at 144 dpi away from the origin.
  for (const Monitor& monitor : {kPrimary, Monitor{-2880, -300, 2880, 1620, 10, 10}}) {
    windows.clear();
    Span({monitor});
    Init({0, 3}, FishDir::Right);
    for (int step = 0; step < 3; ++step) {
      const std::vector<std::optional<Placed>> places = Step(1);
      ASSERT_TRUE(places[0]);
      EXPECT_EQ(places[0]->x, model->fish()[1].x);
      EXPECT_EQ(places[0]->y, model->fish()[1].y);
    }
  }
}

}  // namespace
}  // namespace quill::saver
