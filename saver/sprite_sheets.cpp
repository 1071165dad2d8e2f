#include "saver/sprite_sheets.h"

namespace quill::saver {

PixelRect CellRect(PixelSize sheet, int cell) {
  const int width = sheet.width / kCellColumns;
  const int height = sheet.height / kCellRows;
  return {(cell % kCellColumns) * width, (cell / kCellColumns) * height, width, height};
}

}  // namespace quill::saver
