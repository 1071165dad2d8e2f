#include "saver/window_cover.h"

#include <gtest/gtest.h>

namespace quill::saver {
namespace {

TEST(WindowCoverTest, CoveredOnlyWhenNoPixelAMonitorShowsIsLeft) {
  const ScreenRect window{100, 100, 900, 700};
  const std::vector<ScreenRect> monitors{{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
  const struct {
    const char* name;
    ScreenRect target;
    std::vector<ScreenRect> above;
    bool covered;
  } cases[] = {
      {"nothing above", window, {}, false},
      {"a maximised window", window, {{0, 0, 1920, 1040}}, true},
      {"one pixel column left", window, {{0, 0, 899, 1080}}, false},
      {"four windows in quarters",
       window,
       {{0, 0, 500, 400}, {500, 0, 1000, 400}, {0, 400, 500, 800}, {500, 400, 1000, 800}},
       true},
      {"quarters leaving a hole",
       window,
       {{0, 0, 500, 400}, {500, 0, 1000, 400}, {0, 410, 500, 800}, {500, 400, 1000, 800}},
       false},
      {"across two monitors, one covered", {1500, 100, 2300, 700}, {{0, 0, 1920, 1080}}, false},
      {"across two monitors, both covered",
       {1500, 100, 2300, 700},
       {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}},
       true},
      {"off every monitor", {4000, 100, 4800, 700}, {}, true},
      {"partly off, the rest covered", {-400, 100, 400, 700}, {{0, 0, 400, 1080}}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhollyCovered(c.target, monitors, c.above), c.covered) << c.name;
  }
}

}  // namespace
}  // namespace quill::saver
