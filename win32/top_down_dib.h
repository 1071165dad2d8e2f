#pragma once

#include <windows.h>

namespace quill::win32 {

// A 32-bit DIB section of width x height pixels, its first row at the top,
// as the back buffer and the sprite copies draw: the screen's own depth, so a
// blit from it needs no colour lookup. nullptr when the system cannot make it;
// `bits`, if given, receives where its pixels are.
inline HBITMAP CreateTopDownDib(int width, int height, void** bits = nullptr) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bits != nullptr) *bits = pixels;
  return bitmap;
}

}  // namespace quill::win32
