#pragma once

#include <windows.h>

namespace quill::platform {

// An off-screen bitmap the size of the window, in which each repaint is
// composed before it goes to the screen in one blit, so nothing flickers.
class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // Makes it width x height pixels. When the system cannot, there is no buffer.
  void Resize(int width, int height);
  // The device context that draws into it, or nullptr while there is none.
  HDC Dc() const { return dc_; }

 private:
  void Release();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  SIZE size_{0, 0};
};

}  // namespace quill::platform
