#include "platform/win32/picture_clip.h"

namespace quill::platform {

PictureClip::PictureClip(int resourceId) {
  bitmap_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bitmap_ == nullptr) return;
  BITMAP info{};
  GetObjectW(bitmap_, sizeof info, &info);
  size_ = {info.bmWidth, info.bmHeight};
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

}  // namespace quill::platform
