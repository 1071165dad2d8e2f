#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "saver/sprite_sheets.h"

namespace quill::win32 {

// Holds one sprite sheet loaded from the program's bitmap resources and hands
// out its cells, numbered row by row, 2 rows x 3 columns.
class PictureClip {
 public:
  explicit PictureClip(int resourceId);
  // The sheet resized once to `drawnSize` (or as painted, with none).
  PictureClip(int resourceId, std::optional<saver::PixelSize> drawnSize);
  ~PictureClip();
  PictureClip(const PictureClip&) = delete;
  PictureClip& operator=(const PictureClip&) = delete;

  bool Loaded() const { return bitmap_ != nullptr; }
  saver::PixelSize Size() const { return size_; }
  saver::PixelRect Cell(int cell) const { return saver::CellRect(size_, cell); }

  // Copies cell `cell` opaquely to `target` with its top-left corner at (x, y) pixels.
  void DrawCell(HDC target, int cell, int x, int y) const;
  // The same, but the cell's pure blue water left out, so what lies
  // beneath shows through it.
  void DrawCellOver(HDC target, int cell, int x, int y) const;
  // The same as DrawCell, only the part of it that falls in `part` (target pixels).
  void DrawCellPart(HDC target, int cell, int x, int y, const RECT& part) const;

 private:
  // The sheet cut out of its water, for DrawCellOver: a mask, white where
  // the water is, and the fish on black. Made at the first such draw.
  struct Cutout;
  const Cutout* CutOut() const;

  HBITMAP bitmap_ = nullptr;
  HDC memory_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  saver::PixelSize size_{0, 0};
  mutable std::unique_ptr<const Cutout> cutout_;
  mutable bool cutoutFailed_ = false;
};

}  // namespace quill::win32
