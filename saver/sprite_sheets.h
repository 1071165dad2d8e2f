#pragma once

#include <array>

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

struct PixelRect {
  int left;
  int top;
  int width;
  int height;
};

// Cell n of a sheet of the given size, numbered row by row. Pixels left over
// at the right or bottom edge belong to no cell.
PixelRect CellRect(PixelSize sheet, int cell);

}  // namespace quill::saver
