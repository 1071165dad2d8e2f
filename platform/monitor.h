#pragma once

#include <vector>

#include "platform/screen.h"

namespace quill::platform {

// One monitor of the desktop: its place on the virtual screen in pixels
// (negative left of or above the primary) and its twips per pixel.
struct Monitor {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double twipsPerPixelX = kDefaultTwipsPerPixel;
  double twipsPerPixelY = kDefaultTwipsPerPixel;

  bool operator==(const Monitor& other) const {
    return left == other.left && top == other.top && width == other.width &&
           height == other.height && twipsPerPixelX == other.twipsPerPixelX &&
           twipsPerPixelY == other.twipsPerPixelY;
  }
  bool operator!=(const Monitor& other) const { return !(*this == other); }
};

// The desktop as the saver covers it: every monitor, the primary first, and
// the virtual screen around them (which some systems update apart from the
// monitor list).
struct Display {
  std::vector<Monitor> monitors;
  Monitor virtualScreen;

  bool operator==(const Display& other) const {
    return monitors == other.monitors && virtualScreen == other.virtualScreen;
  }
};

}  // namespace quill::platform
