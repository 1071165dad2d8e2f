#pragma once

#include <algorithm>
#include <array>

#include "platform/screen.h"

namespace quill::saver {

// Each fish kind has one sprite sheet of 2 rows x 3 cells: the top row faces
// right (cells 0..2), the bottom row faces left (cells 3..5).
inline constexpr int kSheetCount = 5;
inline constexpr int kCellRows = 2;
inline constexpr int kCellColumns = 3;
inline constexpr int kCellsPerSheet = kCellRows * kCellColumns;

struct PixelSize {
  int width;
  int height;
};

// Sheet sizes in pixels, by sheet index (the fish's kind).
inline constexpr std::array<PixelSize, kSheetCount> kSheetSizes{{
    {332, 136},  // barred green fish
    {273, 116},  // striped orange fish with a curled tail
    {532, 158},  // long silver-blue fish with a forked tail
    {447, 201},  // angelfish
    {189, 235},  // seahorse
}};

// The largest cell of any sheet at 96 dpi: the widest fish's 177 pixels, the
// tallest's 117 (the seahorse).
inline constexpr PixelSize kLargestCell = [] {
  PixelSize largest{0, 0};
  for (const PixelSize& sheet : kSheetSizes) {
    largest.width = std::max(largest.width, sheet.width / kCellColumns);
    largest.height = std::max(largest.height, sheet.height / kCellRows);
  }
  return largest;
}();
static_assert(kLargestCell.width == 177 && kLargestCell.height == 117);

struct PixelRect {
  int left;
  int top;
  int width;
  int height;
};

// Cell n of a sheet of the given size, numbered row by row. Pixels left over
// at the right or bottom edge belong to no cell.
PixelRect CellRect(PixelSize sheet, int cell);

// The sheets' sizes above are their 96-dpi ones; a fish keeps that size in
// twips at every DPI, 15 twips to each of those pixels.
inline constexpr double kSheetDpi = 96;
inline constexpr double kSheetTwipsPerPixel = platform::TwipsPerPixelAt(kSheetDpi);

struct TwipsSize {
  double width;
  double height;
};

// The size of a fish image showing cell `cell` of sheet `sheet`, at every DPI:
// the window draws it from the sheet painted or resized for its DPI.
TwipsSize CellSizeTwips(int sheet, int cell);

// The size of a fish image before it first gets a picture (61 x 57 pixels at 96 dpi).
inline constexpr TwipsSize kDesignImageSizeTwips{915, 855};

// Each sheet is also painted at these multiples of its 96-dpi size (144 and 192 dpi).
inline constexpr int kSheetResolutions = 3;
inline constexpr std::array<double, kSheetResolutions> kSheetScales{1.0, 1.5, 2.0};

// Which painted sheet a window draws from, and how.
struct SheetChoice {
  int resolution;  // index into kSheetScales
  // False: the painted sheet is resized to exactly `scale` times the 96-dpi size.
  bool asPainted;
};

// For a window drawing `scale` pixels for each 96-dpi pixel: the sheet painted
// at that scale as it is, else the nearest larger one scaled down (sharper than
// scaling a smaller one up), else the largest scaled up.
SheetChoice ChooseSheet(double scale);

// Sheet `sheet` resized to `scale` times its 96-dpi size, to whole pixels.
PixelSize ScaledSheetSize(int sheet, double scale);

}  // namespace quill::saver
