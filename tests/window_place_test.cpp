#include "saver/window_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "fake/fake_platform.h"

namespace quill::saver {

void PrintTo(const ScreenRect& r, std::ostream* os) {
  *os << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

namespace {

TEST(WindowPlaceTextTest, ReadsFourNumbersAndNothingElse) {
  const std::nullopt_t none = std::nullopt;
  const struct {
    const char* text = nullptr;
    std::optional<ScreenRect> place;
  } cases[] = {
      {"100,50,900,650", ScreenRect{100, 50, 900, 650}},
      {" -1800 , -20,-200, 880 ", ScreenRect{-1800, -20, -200, 880}},
      {"", none},
      {"100,50,900", none},
      {"100,50,900,650,1", none},
      {"100,50,900,", none},
      {"100;50;900;650", none},
      {"100,50,9x0,650", none},
      {"100,50,900.5,650", none},
      {"900,50,100,650", none},    // right before left
      {"100,650,900,650", none},   // no height
      {"100,50,40000,650", none},  // beyond the positions windows travel in
      {"100,50,99999999999999999,650", none},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowPlaceFromText(c.text), c.place) << c.text;
  EXPECT_EQ(WindowPlaceText({-1800, -20, -200, 880}), "-1800,-20,-200,880");
}

const WindowMonitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
const WindowMonitor kLeftScaled{{-2560, -200, 0, 1240}, {-2560, -200, 0, 1240}, 144};

TEST(WindowPlaceTest, AKeptPlaceIsUsedOnlyWhereAMonitorShowsItsTitleBar) {
  const FrameInsets frame{8, 31, 8, 8};
  // 816 x 639 outer pixels, centred on the primary's work area.
  const ScreenRect first{552, 200, 1368, 839};
  const struct {
    const char* kept = nullptr;
    ScreenRect opens;
  } cases[] = {
      {"100,50,900,650", {100, 50, 900, 650}},
      {"-2000,100,-1000,800", {-2000, 100, -1000, 800}},  // on the other monitor
      {"1850,100,2650,700", {1850, 100, 2650, 700}},      // 70 pixels of it on
      {"1880,100,2680,700", first},                       // 40: too little to take
      {"3000,100,3800,700", first},                       // on a monitor that went
      {"100,-500,900,10", first},                         // only its bottom edge shows
      {"100,50,900", first},                              // damaged
      {"", first},                                        // the first time
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpeningWindowPlace(c.kept, {kPrimary, kLeftScaled}, kPrimary, frame), c.opens)
        << c.kept;
  }
}

TEST(WindowPlaceTest, TheFirstPlaceIsScaledCentredOnTheWorkAreaAndFitsIt) {
  // 1200 x 900 client pixels at 144 dpi, plus the frame at that scaling.
  EXPECT_EQ(FirstWindowPlace(kLeftScaled, {12, 46, 12, 12}),
            (ScreenRect{-2560 + (2560 - 1224) / 2, -200 + (1440 - 958) / 2,
                        -2560 + (2560 - 1224) / 2 + 1224, -200 + (1440 - 958) / 2 + 958}));
  // A small monitor at 200 %: 1600 x 1200 would not fit.
  const WindowMonitor small{{0, 0, 1366, 768}, {0, 0, 1366, 728}, 192};
  EXPECT_EQ(FirstWindowPlace(small, {16, 60, 16, 16}), (ScreenRect{0, 0, 1366, 728}));
}

TEST(WindowPlaceTest, IsKeptInTheSettingsFileInUse) {
  testing::FakePlatform fake;
  settings::Settings settings;
  settings.IniFile = "C:\\Savers\\corvelss.ini";
  EXPECT_EQ(KeptWindowPlace(fake, settings), "");
  ASSERT_TRUE(KeepWindowPlace(fake, settings, {10, 20, 830, 650}));
  EXPECT_EQ(fake.profile["C:\\Savers\\corvelss.ini"]["Quillmere"]["Window"], "10,20,830,650");
  EXPECT_EQ(KeptWindowPlace(fake, settings), "10,20,830,650");
}

}  // namespace
}  // namespace quill::saver
