#include <gtest/gtest.h>

#include <limits>

#include "platform/screen.h"

namespace quill::platform {
namespace {

TEST(TwipsToPixelsTest, RoundsHalvesToEvenAndClampsToInt) {
  const struct {
    double twips;
    double twipsPerPixel;
    int pixels;
  } cases[] = {
      {915, 15, 61},
      {7.5, 15, 0},  // a half goes to the even neighbour
      {22.5, 15, 2},
      {37.5, 15, 2},
      {-22.5, 15, -2},
      {1000, 10, 100},
      {15, 7.5, 2},
      {1e300, 15, std::numeric_limits<int>::max()},
      {-1e300, 15, std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.twipsPerPixel), c.pixels)
        << c.twips << " / " << c.twipsPerPixel;
  }
}

}  // namespace
}  // namespace quill::platform
