#include "win32/fish_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "win32/top_down_dib.h"

namespace quill::win32 {
namespace {

constexpr double kTwipsPerPixel = 15;
constexpr int kWidth = 640;
constexpr int kHeight = 400;

// A 32-bit memory bitmap whose pixels can be compared whole.
class Canvas {
 public:
  Canvas() {
    void* bits = nullptr;
    bitmap_ = CreateTopDownDib(kWidth, kHeight, &bits);
    bits_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    // Not the background: a pixel written where it should not be shows.
    for (int i = 0; i < kWidth * kHeight; ++i) bits_[i] = 0x00FF0000u + static_cast<unsigned>(i);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC Dc() const { return dc_; }
  // The first pixel where the two differ, as y * width + x; -1 when none does.
  int FirstDifference(const Canvas& other) const {
    GdiFlush();
    for (int i = 0; i < kWidth * kHeight; ++i) {
      if (bits_[i] != other.bits_[i]) return i;
    }
    return -1;
  }

 private:
  HBITMAP bitmap_;
  std::uint32_t* bits_ = nullptr;
  HDC dc_;
  HGDIOBJ previous_;
};

struct Placed {
  int sheet;
  int cell;
  POINT pixels;
};

struct OnceCase {
  const char* name;
  std::vector<Placed> images;
  RECT area;
  bool paintsOnce;  // false where images in the area overlap, or one meets the clock
  std::optional<POINT> clock = std::nullopt;  // where the clock's text shows, if it does
};
void PrintTo(const OnceCase& c, std::ostream* out) { *out << c.name; }

const OnceCase kOnceCases[] = {
    {"one fish inside the area", {{2, 0, {100, 50}}}, {96, 50, 290, 129}, true},
    {"a fish cut by the area's edges", {{3, 1, {100, 50}}}, {150, 60, 200, 120}, true},
    {"a fish off the left edge", {{1, 4, {-40, 10}}}, {0, 0, 80, 80}, true},
    {"two fish side by side", {{0, 0, {10, 10}}, {4, 3, {130, 10}}}, {0, 0, 300, 200}, true},
    {"a fish beside the area only", {{0, 0, {300, 300}}}, {0, 0, 100, 100}, true},
    {"no fish at all", {}, {20, 20, 60, 60}, true},
    {"two fish overlapping", {{0, 0, {10, 10}}, {3, 2, {60, 40}}}, {0, 0, 300, 200}, false},
    {"a fish beside the clock", {{0, 0, {10, 10}}}, {0, 0, 640, 400}, true, POINT{250, 200}},
    {"the clock cut by the area", {}, {300, 220, 400, 240}, true, POINT{250, 200}},
    {"a fish in front of the clock",
     {{2, 1, {300, 210}}},
     {0, 0, 640, 400},
     false,
     POINT{250, 200}},
};

class PaintOnceTest : public ::testing::TestWithParam<OnceCase> {};

TEST_P(PaintOnceTest, LeavesThePixelsThatComposingLeavesOrDrawsNothing) {
  const OnceCase& test = GetParam();
  FishImages images(kTwipsPerPixel, kTwipsPerPixel);
  for (std::size_t i = 0; i < test.images.size(); ++i) {
    const Placed& placed = test.images[i];
    const int image = static_cast<int>(i);
    images.SetPicture(image, placed.sheet, placed.cell);
    images.Move(image, static_cast<std::int32_t>(placed.pixels.x * kTwipsPerPixel),
                static_cast<std::int32_t>(placed.pixels.y * kTwipsPerPixel));
    images.Show(image);
  }
  ClockDrawing clock;
  if (test.clock) {
    clock.SetText("3:07 PM", "Monday, January 4, 2027", 40, 20, RGB(0, 0, 255));
    clock.MoveTo(test.clock->x, test.clock->y);
  }
  const ClockDrawing* shown = test.clock ? &clock : nullptr;
  HBRUSH background = CreateSolidBrush(RGB(0, 0, 255));
  Canvas composed;
  Canvas once;
  Canvas untouched;
  images.Paint(composed.Dc(), test.area, background, shown);
  const bool paintedOnce = images.PaintOnce(once.Dc(), test.area, background, shown);
  DeleteObject(background);

  EXPECT_EQ(paintedOnce, test.paintsOnce);
  const int difference = once.FirstDifference(paintedOnce ? composed : untouched);
  EXPECT_EQ(difference, -1) << "at " << difference % kWidth << "," << difference / kWidth;
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintOnceTest, ::testing::ValuesIn(kOnceCases),
                         [](const ::testing::TestParamInfo<OnceCase>& each) {
                           std::string name = each.param.name;
                           for (char& c : name) {
                             if (c == ' ' || c == '\'') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quill::win32
