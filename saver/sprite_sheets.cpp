#include "saver/sprite_sheets.h"

#include <cmath>

#include "saver/rounding.h"

namespace quill::saver {

PixelRect CellRect(PixelSize sheet, int cell) {
  const int width = sheet.width / kCellColumns;
  const int height = sheet.height / kCellRows;
  return {(cell % kCellColumns) * width, (cell / kCellColumns) * height, width, height};
}

TwipsSize CellSizeTwips(int sheet, int cell) {
  const PixelRect rect = CellRect(kSheetSizes.at(sheet), cell);
  return {rect.width * kSheetTwipsPerPixel, rect.height * kSheetTwipsPerPixel};
}

SheetChoice ChooseSheet(double scale) {
  // Twips per pixel come from divisions: 1440 / 144 dpi may not be exactly 10.
  constexpr double kSame = 1e-9;
  for (int i = 0; i < kSheetResolutions; ++i) {
    if (std::fabs(kSheetScales[i] - scale) < kSame) return {i, true};
    if (kSheetScales[i] > scale) return {i, false};
  }
  return {kSheetResolutions - 1, false};
}

PixelSize ScaledSheetSize(int sheet, double scale) {
  const PixelSize base = kSheetSizes[sheet];
  return {StoreRounded<int>(base.width * scale), StoreRounded<int>(base.height * scale)};
}

}  // namespace quill::saver
