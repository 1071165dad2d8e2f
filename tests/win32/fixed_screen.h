#pragma once

#include <windows.h>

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

// Where the primary monitor lies: the area a test's saver window covers.
inline RECT PrimaryArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcMonitor;
}

}  // namespace quill::win32
