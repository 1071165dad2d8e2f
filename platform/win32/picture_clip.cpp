#include "platform/win32/picture_clip.h"

namespace quill::platform {

namespace {

// A 32-bit copy of an 8-bit sheet: the back buffer and the screen are 32-bit,
// and a blit from the 8-bit sheet looked every pixel up in its colour table
// on every step. The colours are the same.
HBITMAP TrueColourCopy(HBITMAP sheet, SIZE size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  if (copy != nullptr && from != nullptr && to != nullptr) {
    HGDIOBJ oldFrom = SelectObject(from, sheet);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (from != nullptr) DeleteDC(from);
  if (to != nullptr) DeleteDC(to);
  return copy;
}

}  // namespace

PictureClip::PictureClip(int resourceId) {
  HBITMAP loaded =
      static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (loaded == nullptr) return;
  BITMAP info{};
  GetObjectW(loaded, sizeof info, &info);
  size_ = {info.bmWidth, info.bmHeight};
  bitmap_ = TrueColourCopy(loaded, SIZE{info.bmWidth, info.bmHeight});
  if (bitmap_ == nullptr) {
    bitmap_ = loaded;  // drawn as it is, only slower
  } else {
    DeleteObject(loaded);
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

void PictureClip::DrawCellPart(HDC target, int cell, int x, int y, const RECT& part) const {
  if (memory_ == nullptr) return;
  const saver::PixelRect rect = Cell(cell);
  BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top, memory_,
         rect.left + part.left - x, rect.top + part.top - y, SRCCOPY);
}

}  // namespace quill::platform
