#include "win32/picture_clip.h"

#include "win32/top_down_dib.h"

namespace quill::win32 {

namespace {

// A 32-bit copy of an 8-bit sheet: the back buffer and the screen are 32-bit,
// and a blit from the 8-bit sheet looked every pixel up in its colour table
// on every step. The colours are the same. A copy of another size is resized
// once, here, with the system's averaging filter, never on a step.
HBITMAP TrueColourCopy(HBITMAP sheet, SIZE from, SIZE to) {
  HBITMAP copy = CreateTopDownDib(to.cx, to.cy);
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  if (copy != nullptr && source != nullptr && target != nullptr) {
    HGDIOBJ oldSource = SelectObject(source, sheet);
    HGDIOBJ oldTarget = SelectObject(target, copy);
    if (from.cx == to.cx && from.cy == to.cy) {
      BitBlt(target, 0, 0, to.cx, to.cy, source, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(target, HALFTONE);
      SetBrushOrgEx(target, 0, 0, nullptr);
      StretchBlt(target, 0, 0, to.cx, to.cy, source, 0, 0, from.cx, from.cy, SRCCOPY);
    }
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
  }
  if (source != nullptr) DeleteDC(source);
  if (target != nullptr) DeleteDC(target);
  return copy;
}

}  // namespace

PictureClip::PictureClip(int resourceId) : PictureClip(resourceId, std::nullopt) {}

PictureClip::PictureClip(int resourceId, std::optional<saver::PixelSize> drawnSize) {
  HBITMAP loaded =
      static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (loaded == nullptr) return;
  BITMAP info{};
  GetObjectW(loaded, sizeof info, &info);
  const saver::PixelSize painted{info.bmWidth, info.bmHeight};
  size_ = drawnSize.value_or(painted);
  bitmap_ =
      TrueColourCopy(loaded, SIZE{painted.width, painted.height}, SIZE{size_.width, size_.height});
  if (bitmap_ == nullptr && size_.width == painted.width && size_.height == painted.height) {
    bitmap_ = loaded;  // drawn as it is, only slower
  } else {
    DeleteObject(loaded);
  }
  if (bitmap_ == nullptr) {
    size_ = {0, 0};
    return;
  }
  // One memory DC per sheet, kept for the program's life, so drawing a cell is a single blit.
  memory_ = CreateCompatibleDC(nullptr);
  previous_ = SelectObject(memory_, bitmap_);
}

PictureClip::~PictureClip() {
  if (memory_ != nullptr) {
    SelectObject(memory_, previous_);
    DeleteDC(memory_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void PictureClip::DrawCell(HDC target, int cell, int x, int y) const {
  if (memory_ == nullptr) return;
  const saver::PixelRect rect = Cell(cell);
  BitBlt(target, x, y, rect.width, rect.height, memory_, rect.left, rect.top, SRCCOPY);
}

void PictureClip::DrawCellOver(HDC target, int cell, int x, int y) const {
  if (memory_ == nullptr) return;
  // The sheets' background, the saver's blue.
  constexpr COLORREF kWater = RGB(0, 0, 255);
  const saver::PixelRect rect = Cell(cell);
  TransparentBlt(target, x, y, rect.width, rect.height, memory_, rect.left, rect.top, rect.width,
                 rect.height, kWater);
}

void PictureClip::DrawCellPart(HDC target, int cell, int x, int y, const RECT& part) const {
  if (memory_ == nullptr) return;
  const saver::PixelRect rect = Cell(cell);
  BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top, memory_,
         rect.left + part.left - x, rect.top + part.top - y, SRCCOPY);
}

}  // namespace quill::win32
