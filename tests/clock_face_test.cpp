#include "saver/clock_face.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "clock_text_cases.h"
#include "fake/fake_clock.h"
#include "fake/fake_platform.h"

namespace quill::saver {
namespace {

using ::testing::ElementsAre;
using testing::FakeClock;
using testing::FakeClockView;

constexpr std::uint64_t kMinute = 60000;  // ms
using ::testing::IsEmpty;

// A seeded generator standing in for the clock-seeded one.
struct SeededRandom final : platform::RandomSource {
  std::mt19937 engine{32};
  void Randomize() override {}
  double Rnd() override { return std::uniform_real_distribution<double>(0, 1)(engine); }
};

bool Meet(const ClockBox& a, const ClockBox& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

bool Inside(const ClockBox& outer, const ClockBox& inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

class ClockFaceTest : public ::testing::Test {
 protected:
  ClockFaceTest() { face.SetViews({&view}); }

  // Frame ticks of `interval` ms for `duration` ms of the clock's time.
  void Swim(std::uint64_t duration, std::uint64_t interval = 25) {
    for (std::uint64_t passed = 0; passed < duration; passed += interval) {
      clock.Advance(interval);
      face.OnTick();
    }
  }

  FakeClock clock;
  SeededRandom random;
  FakeClockView view;
  ClockFace face{clock, random};
};

TEST_F(ClockFaceTest, ShowsTheTimeOverTheDateInTheUsersLocale) {
  for (const testing::ClockTextCase& c : testing::kClockTextCases) {
    SCOPED_TRACE(c.locale + std::string(" ") + c.timeText);
    clock.locale = c.locale;
    clock.now = c.time;
    face.SetViews({&view});
    face.OnTick();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.time, c.timeText);
    EXPECT_EQ(view.date, c.dateText);
  }
}

// 15:07:42 on: the new minute shows within a tick of its start, at a place
// clear of the last, and the time is read about once a second, no more.
TEST_F(ClockFaceTest, ChangesAtTheMinuteWithinATickAndMovesClearOfTheLastPlace) {
  for (const std::uint64_t interval : {25, 250, 500}) {
    SCOPED_TRACE(interval);
    clock.now = platform::LocalTime{2027, 1, 4, 1, 15, 7, 42, 0};
    face.SetViews({&view});
    view.places.clear();
    face.OnTick();
    clock.reads = 0;
    std::uint64_t changedAfter = 0;
    for (std::uint64_t passed = 0; view.time == "3:07 PM"; passed += interval) {
      clock.Advance(interval);
      face.OnTick();
      changedAfter = passed + interval;
    }
    EXPECT_EQ(view.time, "3:08 PM");
    EXPECT_GE(changedAfter, 18000u);
    EXPECT_LT(changedAfter, 18000u + interval + 1);
    EXPECT_LE(clock.reads, 20);
    ASSERT_EQ(view.places.size(), 2u);
    EXPECT_FALSE(Meet(view.places[0], view.places[1]));
    // Nothing changes within the minute.
    Swim(59000, interval);
    EXPECT_EQ(view.places.size(), 2u);
  }
}

TEST_F(ClockFaceTest, AFailingFormatOrAnUnreadableTimeShowsNothingUntilItWorksAgain) {
  face.OnTick();
  ASSERT_TRUE(view.shown);
  clock.locale = "xx-XX";  // whose formats fail
  Swim(60000);
  EXPECT_FALSE(view.shown);
  clock.locale = "de-DE";
  clock.now.reset();
  Swim(120000);
  EXPECT_FALSE(view.shown);
  clock.now = platform::LocalTime{2027, 1, 4, 1, 15, 10, 0, 0};
  Swim(1000);
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(view.time, "15:10");
}

// Asleep no tick comes; awake, the time now shows at once.
TEST_F(ClockFaceTest, ShowNowShowsTheTimeThatPassedWithoutATick) {
  face.OnTick();
  clock.Advance(5 * kMinute);
  face.ShowNow();
  EXPECT_EQ(view.time, "3:12 PM");
  EXPECT_EQ(view.places.size(), 2u);
}

// A long date on a narrow monitor takes smaller letters, inside the middle.
TEST_F(ClockFaceTest, TextTooWideForTheMiddleIsMadeSmallerToFit) {
  view.area = {600, 1080};
  clock.now = platform::LocalTime{2027, 9, 29, 3, 10, 58, 0, 0};
  face.OnTick();
  ASSERT_TRUE(view.shown);
  EXPECT_EQ(view.date, "Wednesday, September 29, 2027");
  EXPECT_TRUE(Inside(MiddleTwoThirds(view.area), view.box));
}

// Over an hour no pixel shows text for long, and none outside the middle
// two thirds ever does: each pixel's minutes under the text's box, counted.
// A pixel lies in one tile, which a round of them visits once: any hour
// holds at most one minute of each round it meets (8, 6 and 12 tiles here).
TEST_F(ClockFaceTest, OverAnHourNoPixelShowsTextForMoreThanAFewMinutes) {
  const struct {
    platform::ClockSize area;
    int mostMinutes = 0;
  } cases[] = {{{1920, 1080}, 9}, {{1080, 1920}, 11}, {{3840, 1600}, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.area.width) + "x" + std::to_string(c.area.height));
    view.area = c.area;
    view.places.clear();
    clock.now = platform::LocalTime{2027, 1, 4, 1, 15, 0, 0, 0};
    face.SetViews({&view});
    face.OnTick();
    Swim(60 * kMinute - 250, 250);
    ASSERT_EQ(view.places.size(), 60u);

    // A difference grid, summed into each pixel's count of minutes.
    const int w = c.area.width, h = c.area.height;
    std::vector<int> minutes(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    const ClockBox middle = MiddleTwoThirds(c.area);
    for (std::size_t i = 0; i < view.places.size(); ++i) {
      const ClockBox& b = view.places[i];
      EXPECT_TRUE(Inside(middle, b)) << i;
      if (i > 0) {
        EXPECT_FALSE(Meet(view.places[i - 1], b)) << i;
      }
      minutes[b.top * (w + 1) + b.left] += 1;
      minutes[b.top * (w + 1) + b.left + b.width] -= 1;
      minutes[(b.top + b.height) * (w + 1) + b.left] -= 1;
      minutes[(b.top + b.height) * (w + 1) + b.left + b.width] += 1;
    }
    for (int y = 0; y <= h; ++y) {
      for (int x = 0; x <= w; ++x) {
        int& m = minutes[y * (w + 1) + x];
        if (x > 0) m += minutes[y * (w + 1) + x - 1];
        if (y > 0) m += minutes[(y - 1) * (w + 1) + x];
        if (x > 0 && y > 0) m -= minutes[(y - 1) * (w + 1) + x - 1];
      }
    }
    EXPECT_LE(*std::max_element(minutes.begin(), minutes.end()), c.mostMinutes);
  }
}

// Two tiles side by side, no room to move within either: a round visits
// both; the next round, which the random numbers would start on the tile
// just left, starts on the other.
TEST(ClockPlacesTest, EachRoundVisitsEveryTileAndNeverStaysPut) {
  testing::FakePlatform random;
  random.randoms = {0.0, 0.9, 0.9};
  ClockPlaces places;
  std::vector<ClockBox> seen(6);
  for (ClockBox& place : seen) place = places.Next({120, 60}, {40, 40}, random);
  EXPECT_THAT(seen, ElementsAre(ClockBox{20, 10, 40, 40}, ClockBox{60, 10, 40, 40},
                                ClockBox{20, 10, 40, 40}, ClockBox{60, 10, 40, 40},
                                ClockBox{20, 10, 40, 40}, ClockBox{60, 10, 40, 40}));
  EXPECT_THAT(random.randoms, IsEmpty());
}

TEST(ClockPlacesTest, ABoxLargerThanTheMiddleIsCentredInsideTheWindow) {
  testing::FakePlatform random;
  ClockPlaces places;
  EXPECT_EQ(places.Next({300, 300}, {250, 60}, random), (ClockBox{25, 120, 250, 60}));
  EXPECT_EQ(places.Next({300, 300}, {400, 60}, random), (ClockBox{0, 120, 400, 60}));
}

TEST(ClockMonitorsTest, TheFirstMonitorOfEachTankShowsIt) {
  const std::vector<Monitor> two{{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}};
  EXPECT_THAT(ClockMonitors(PlanMonitors(settings::MonitorMode::Each, {}, two)), ElementsAre(0, 1));
  EXPECT_THAT(ClockMonitors(PlanMonitors(settings::MonitorMode::Span, {}, two)), ElementsAre(0));
  EXPECT_THAT(ClockMonitors(PlanMonitors(settings::MonitorMode::Primary, {}, two)), ElementsAre(0));
}

}  // namespace
}  // namespace quill::saver
