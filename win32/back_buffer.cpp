/*
 * Makes the bitmap and its memory context on the first call to For, then only shifts the context's
 * origin, so one bitmap serves tiles anywhere in the window.
 */
#include "win32/back_buffer.h"

#include "win32/top_down_dib.h"

namespace quill::win32 {

BackBuffer::~BackBuffer() { Release(); }

void BackBuffer::Release() {
  if (dc_ != nullptr) {
    // GDI does not delete a bitmap while it is selected, so the first one goes back.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
}

HDC BackBuffer::For(const RECT& tile) {
  if (dc_ == nullptr && !failed_) {
    bitmap_ = CreateTopDownDib(kTileSize, kTileSize);
    dc_ = bitmap_ != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    if (dc_ == nullptr) {
      Release();
      failed_ = true;  // asked once: the window then paints straight to the screen
    } else {
      previous_ = SelectObject(dc_, bitmap_);
    }
  }
  if (dc_ != nullptr) SetViewportOrgEx(dc_, -tile.left, -tile.top, nullptr);
  return dc_;
}

}  // namespace quill::win32
