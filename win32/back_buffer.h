#pragma once

#include <windows.h>

namespace quill::win32 {

// An off-screen bitmap in which a repaint is composed before it goes to the
// screen, so nothing flickers. It is a tile of fixed size, not the window's:
// a larger area is composed a tile at a time, so memory does not grow with
// the screen (a window as large as an 8K screen would need 130 MB).
class BackBuffer {
 public:
  static constexpr int kTileSize = 512;  // pixels each way: 1 MiB, more than a fish needs

  BackBuffer() = default;
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // A device context drawing into the buffer with the window's coordinates
  // for `tile` (at most kTileSize each way): what is drawn at tile's corner
  // lands at the buffer's. nullptr when the system cannot make the buffer.
  HDC For(const RECT& tile);

 private:
  void Release();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  bool failed_ = false;
};

}  // namespace quill::win32
