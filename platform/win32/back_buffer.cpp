#include "platform/win32/back_buffer.h"

namespace quill::platform {

BackBuffer::~BackBuffer() { Release(); }

void BackBuffer::Release() {
  if (dc_ != nullptr) {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  size_ = {0, 0};
}

void BackBuffer::Resize(int width, int height) {
  if (dc_ != nullptr && size_.cx == width && size_.cy == height) return;
  Release();
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = bitmap_ != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
  if (dc_ == nullptr) {
    Release();
    return;
  }
  previous_ = SelectObject(dc_, bitmap_);
  size_ = {width, height};
}

}  // namespace quill::platform
