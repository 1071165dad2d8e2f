#pragma once

#include "platform/screen.h"

namespace quill::saver {

// One monitor of the desktop: its place on the virtual screen in pixels
// (negative left of or above the primary) and its twips per pixel.
struct Monitor {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double twipsPerPixelX = platform::kDefaultTwipsPerPixel;
  double twipsPerPixelY = platform::kDefaultTwipsPerPixel;

  bool operator==(const Monitor& other) const {
    return left == other.left && top == other.top && width == other.width &&
           height == other.height && twipsPerPixelX == other.twipsPerPixelX &&
           twipsPerPixelY == other.twipsPerPixelY;
  }
  bool operator!=(const Monitor& other) const { return !(*this == other); }
};

}  // namespace quill::saver
