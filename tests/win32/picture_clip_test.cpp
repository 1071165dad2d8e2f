/*
 * Loads each sheet from the program's resources and compares its size with the saver's table, then
 * draws one cell into an off-screen bitmap and reads two corner pixels back. The reading goes
 * through PixelOfDrawnCell, which makes and frees its own GDI objects on each call.
 */
#include "win32/picture_clip.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "win32/resource_ids.h"

namespace quill::win32 {
namespace {

// Draws cell `cell` of `clip` into a fresh 24-bit bitmap and returns the pixel at (x, y).
COLORREF PixelOfDrawnCell(const PictureClip& clip, int cell, int x, int y) {
  const saver::PixelRect rect = clip.Cell(cell);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's DC: a new memory DC holds a one-pixel monochrome bitmap, and a bitmap
  // compatible with that would lose the colours.
  HBITMAP target = CreateCompatibleBitmap(screen, rect.width, rect.height);
  HGDIOBJ old = SelectObject(dc, target);
  clip.DrawCell(dc, cell, 0, 0);
  const COLORREF pixel = GetPixel(dc, x, y);
  // A bitmap cannot be deleted while a DC has it selected.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixel;
}

TEST(PictureClipTest, LoadsEverySheetFromTheResourcesAtItsSize) {
  for (int sheet = 0; sheet < saver::kSheetCount; ++sheet) {
    PictureClip clip(QUILL_SHEET_RESOURCE_BASE + sheet);
    ASSERT_TRUE(clip.Loaded()) << "sheet " << sheet;
    EXPECT_EQ(clip.Size().width, saver::kSheetSizes[sheet].width) << "sheet " << sheet;
    EXPECT_EQ(clip.Size().height, saver::kSheetSizes[sheet].height) << "sheet " << sheet;
  }
}

TEST(PictureClipTest, DrawsACellOpaquelyWithTheBlueBackground) {
  PictureClip clip(QUILL_SHEET_RESOURCE_BASE + 2);
  const saver::PixelRect cell = clip.Cell(4);
  EXPECT_EQ(cell.left, 177);
  EXPECT_EQ(cell.top, 79);
  // The cell's corners are background.
  EXPECT_EQ(PixelOfDrawnCell(clip, 4, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(PixelOfDrawnCell(clip, 4, cell.width - 1, cell.height - 1), RGB(0, 0, 255));
}

}  // namespace
}  // namespace quill::win32
