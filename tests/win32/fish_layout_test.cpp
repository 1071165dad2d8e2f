#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fish_layout_cases.h"
#include "fixed_screen.h"
#include "win32/win32_saver_window.h"

namespace quill::win32 {
namespace {

// The saver window's images against the layout the fake gives (tests/fish_model_test.cpp).
class SaverWindowFishLayoutTest : public ::testing::TestWithParam<testing::FishLayoutCase> {};

TEST_P(SaverWindowFishLayoutTest, PlacesRowsByTheImagesHeightsInTwips) {
  testing::CaseScreen screen(GetParam());
  Win32SaverWindow window(screen, PrimaryArea());
  ASSERT_NE(window.Handle(), 0u);
  EXPECT_THAT(testing::LaidOutRows(GetParam(), screen, window),
              ::testing::ElementsAreArray(GetParam().rows));
}

INSTANTIATE_TEST_SUITE_P(Screens, SaverWindowFishLayoutTest,
                         ::testing::ValuesIn(testing::kFishLayoutCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quill::win32
