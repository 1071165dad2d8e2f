#pragma once

#include "platform/screen.h"

namespace quill::win32 {

// A 1280 x 1024 screen at the twips per pixel a test gives.
struct FixedScreen : platform::Screen {
  explicit FixedScreen(double scale) : twipsPerPixel(scale) {}
  double WidthTwips() override { return 1280 * twipsPerPixel; }
  double HeightTwips() override { return 1024 * twipsPerPixel; }
  double TwipsPerPixelX() override { return twipsPerPixel; }
  double TwipsPerPixelY() override { return twipsPerPixel; }
  double twipsPerPixel;
};

}  // namespace quill::win32
