#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "saver/sprite_sheets.h"

namespace quill::saver {
namespace {

// Offsets into the file: a 14-byte BITMAPFILEHEADER, then a 40-byte
// BITMAPINFOHEADER, then 256 RGBQUADs, then the pixel rows.
constexpr std::size_t kInfoHeader = 14;
constexpr std::size_t kPalette = kInfoHeader + 40;
constexpr std::size_t kPaletteEntries = 256;
constexpr std::size_t kPixels = kPalette + 4 * kPaletteEntries;

std::uint32_t Field(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  }
  return value;
}

// The sheets come at 96 dpi and, painted afresh from the same shapes, at 144
// and 192 dpi.
struct Resolution {
  const char* suffix;
  double scale;
  std::uint32_t pelsPerMetreX;
  std::uint32_t pelsPerMetreY;
};
constexpr Resolution kResolutions[] = {
    {"", 1, 3790, 3800}, {"_144", 1.5, 5669, 5669}, {"_192", 2, 7559, 7559}};

struct SheetFile {
  int sheet;
  Resolution resolution;
};

void PrintTo(const SheetFile& file, std::ostream* out) {
  *out << "sheet" << file.sheet << file.resolution.suffix << ".bmp";
}

std::vector<SheetFile> AllSheetFiles() {
  std::vector<SheetFile> files;
  for (const Resolution& resolution : kResolutions) {
    for (int sheet = 0; sheet < kSheetCount; ++sheet) files.push_back({sheet, resolution});
  }
  return files;
}

// Above 96 dpi, a sheet is exactly 3 x 2 cells, each the 96-dpi cell times the
// scale, rounded halves to even as twips become pixels (136.5 gives 136).
PixelSize ExpectedSize(const SheetFile& file) {
  const PixelSize base = kSheetSizes[static_cast<std::size_t>(file.sheet)];
  if (file.resolution.scale == 1) return base;
  const PixelRect cell = CellRect(base, 0);
  const double scale = file.resolution.scale;
  return {kCellColumns * static_cast<int>(std::lrint(cell.width * scale)),
          kCellRows * static_cast<int>(std::lrint(cell.height * scale))};
}

class SpriteFileTest : public ::testing::TestWithParam<SheetFile> {
 protected:
  void SetUp() override {
    const std::string path = "assets/sprites/sheet" + std::to_string(GetParam().sheet) +
                             GetParam().resolution.suffix + ".bmp";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << path;
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes_.size(), kPixels) << path << " is too short for its headers";
    size_ = ExpectedSize(GetParam());
    stride_ = (static_cast<std::size_t>(size_.width) + 3) / 4 * 4;
  }

  std::uint32_t Info(std::size_t offset, int size) const {
    return Field(bytes_, kInfoHeader + offset, size);
  }

  // Rows are stored bottom-up; y counts from the top as on screen.
  bool IsBackground(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(size_.height - 1 - y);
    const std::size_t index = bytes_.at(kPixels + row * stride_ + static_cast<std::size_t>(x));
    return background_.at(index);
  }

  // Which palette entries are exactly RGB 0, 0, 255 (stored blue, green, red).
  void FindBackground() {
    background_.assign(kPaletteEntries, false);
    for (std::size_t i = 0; i < kPaletteEntries; ++i) {
      const std::size_t at = kPalette + 4 * i;
      background_[i] = bytes_[at] == 255 && bytes_[at + 1] == 0 && bytes_[at + 2] == 0;
    }
  }

  std::vector<unsigned char> bytes_;
  std::vector<bool> background_;
  PixelSize size_{};
  std::size_t stride_ = 0;
};

TEST_P(SpriteFileTest, IsAnUncompressed8BitBitmapOfTheSheetSize) {
  EXPECT_EQ(bytes_[0], 'B');
  EXPECT_EQ(bytes_[1], 'M');
  EXPECT_EQ(Field(bytes_, 2, 4), bytes_.size()) << "bfSize";
  EXPECT_EQ(Field(bytes_, 10, 4), kPixels) << "bfOffBits";
  EXPECT_EQ(Info(0, 4), 40u) << "biSize";
  EXPECT_EQ(static_cast<std::int32_t>(Info(4, 4)), size_.width);
  EXPECT_EQ(static_cast<std::int32_t>(Info(8, 4)), size_.height) << "positive: bottom-up";
  EXPECT_EQ(Info(12, 2), 1u) << "biPlanes";
  EXPECT_EQ(Info(14, 2), 8u) << "biBitCount";
  EXPECT_EQ(Info(16, 4), 0u) << "biCompression must be BI_RGB";
  EXPECT_EQ(Info(24, 4), GetParam().resolution.pelsPerMetreX) << "biXPelsPerMeter";
  EXPECT_EQ(Info(28, 4), GetParam().resolution.pelsPerMetreY) << "biYPelsPerMeter";
  EXPECT_EQ(Info(32, 4), kPaletteEntries) << "biClrUsed";
  EXPECT_EQ(bytes_.size(), kPixels + stride_ * static_cast<std::size_t>(size_.height))
      << "rows padded to 4 bytes";
}

TEST_P(SpriteFileTest, HalfToTwoThirdsOfThePixelsAreExactBlue) {
  FindBackground();
  ASSERT_EQ(bytes_.size(), kPixels + stride_ * static_cast<std::size_t>(size_.height));
  long blue = 0;
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      blue += IsBackground(x, y) ? 1 : 0;
    }
  }
  const long all = static_cast<long>(size_.width) * size_.height;
  EXPECT_GE(2 * blue, all) << blue << " of " << all << " pixels are background";
  EXPECT_LE(3 * blue, 2 * all) << blue << " of " << all << " pixels are background";
}

// A fish that touches its cell's edge would show a sliver of itself, or of
// its neighbour, when the cell is cut out; left-over pixels are never shown.
TEST_P(SpriteFileTest, EveryCellHoldsAFishClearOfItsEdgesAndLeftOversAreBlue) {
  FindBackground();
  ASSERT_EQ(bytes_.size(), kPixels + stride_ * static_cast<std::size_t>(size_.height));
  std::vector<int> fishPixels(kCellsPerSheet, 0);
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      int cell = -1;
      bool onEdge = false;
      for (int n = 0; n < kCellsPerSheet; ++n) {
        const PixelRect r = CellRect(size_, n);
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) {
          cell = n;
          onEdge =
              x == r.left || y == r.top || x == r.left + r.width - 1 || y == r.top + r.height - 1;
        }
      }
      if (IsBackground(x, y)) continue;
      ASSERT_NE(cell, -1) << "left-over pixel (" << x << ", " << y << ") is not background";
      ASSERT_FALSE(onEdge) << "cell " << cell << " has fish on its edge at (" << x << ", " << y
                           << ")";
      ++fishPixels[static_cast<std::size_t>(cell)];
    }
  }
  for (int n = 0; n < kCellsPerSheet; ++n) {
    EXPECT_GT(fishPixels[static_cast<std::size_t>(n)], 0) << "cell " << n << " is empty";
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SpriteFileTest, ::testing::ValuesIn(AllSheetFiles()),
                         [](const auto& param) {
                           const Resolution& resolution = param.param.resolution;
                           return "Sheet" + std::to_string(param.param.sheet) +
                                  (resolution.scale == 1 ? "_96" : resolution.suffix);
                         });

// Inclusive corners, as a cell is usually described.
std::tuple<int, int, int, int> Corners(PixelRect r) {
  return {r.left, r.top, r.left + r.width - 1, r.top + r.height - 1};
}

TEST(ChooseSheetTest, DrawsFromThePaintedScaleOrTheNearestLargerOne) {
  const struct {
    double scale;
    int resolution;
    bool asPainted;
  } cases[] = {
      {1.0, 0, true},        // 96 dpi
      {15.0 / 10, 1, true},  // 144 dpi
      {2.0, 2, true},        // 192 dpi
      {1.25, 1, false},      // 120 dpi: the 144-dpi sheet scaled down
      {1.75, 2, false},      // 168 dpi
      {0.12, 0, false},      // a preview: the 96-dpi sheet scaled down
      {2.5, 2, false},       // 240 dpi: the largest, scaled up
  };
  for (const auto& c : cases) {
    const SheetChoice choice = ChooseSheet(c.scale);
    EXPECT_EQ(choice.resolution, c.resolution) << c.scale;
    EXPECT_EQ(choice.asPainted, c.asPainted) << c.scale;
  }
  EXPECT_EQ(ScaledSheetSize(0, 1.25).width, 415);  // 332 x 1.25
  EXPECT_EQ(ScaledSheetSize(4, 0.5).height, 118);  // 235 x 0.5 = 117.5, halves to even
}

TEST(CellRectTest, NumbersCellsRowByRowFromTheTopLeft) {
  EXPECT_EQ(Corners(CellRect(kSheetSizes[2], 4)), std::make_tuple(177, 79, 353, 157));
  EXPECT_EQ(Corners(CellRect(kSheetSizes[4], 5)), std::make_tuple(126, 117, 188, 233));
  EXPECT_EQ(Corners(CellRect(kSheetSizes[0], 2)), std::make_tuple(220, 0, 329, 67));
  EXPECT_EQ(Corners(CellRect(kSheetSizes[1], 3)), std::make_tuple(0, 58, 90, 115));
  for (int n = 0; n < kCellsPerSheet; ++n) {
    const PixelRect r = CellRect(kSheetSizes[3], n);
    EXPECT_EQ(r.width, 149) << "cell " << n;
    EXPECT_EQ(r.height, 100) << "cell " << n;
  }
}

TEST(CellRectTest, LeavesTheRemainderAtTheRightAndBottomInNoCell) {
  struct Case {
    int sheet;
    int x;
    int y;
  };
  for (const Case c : {Case{2, 531, 0}, Case{2, 531, 157}, Case{0, 330, 10}, Case{0, 331, 135},
                       Case{4, 0, 234}, Case{4, 188, 234}, Case{3, 446, 200}}) {
    for (int n = 0; n < kCellsPerSheet; ++n) {
      const PixelRect r = CellRect(kSheetSizes[static_cast<std::size_t>(c.sheet)], n);
      EXPECT_FALSE(c.x >= r.left && c.x < r.left + r.width && c.y >= r.top &&
                   c.y < r.top + r.height)
          << "sheet " << c.sheet << " pixel (" << c.x << ", " << c.y << ") is in cell " << n;
    }
  }
}

}  // namespace
}  // namespace quill::saver
