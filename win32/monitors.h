#pragma once

#include "win32/windows_api.h"

#include <vector>

#include "platform/screen.h"
#include "saver/monitor_layout.h"

namespace quill::win32 {

// One monitor of the desktop: where it lies on the virtual screen, in pixels
// (left of or above the primary, the coordinates are negative), and its DPI.
struct MonitorArea {
  RECT pixels{};
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;
};

// Every monitor, the primary first, the others in the system's order.
std::vector<MonitorArea> Monitors();

inline saver::MonitorLayout LayoutOf(const MonitorArea& area) {
  return {area.pixels.left,
          area.pixels.top,
          area.pixels.right - area.pixels.left,
          area.pixels.bottom - area.pixels.top,
          area.twipsPerPixelX,
          area.twipsPerPixelY};
}

// A monitor as the fish model sees it: its size in twips at its own DPI.
class MonitorScreen final : public platform::Screen {
 public:
  explicit MonitorScreen(const MonitorArea& area) : area_(area) {}
  void SetArea(const MonitorArea& area) { area_ = area; }
  const MonitorArea& Area() const { return area_; }

  double WidthTwips() override {
    return (area_.pixels.right - area_.pixels.left) * area_.twipsPerPixelX;
  }
  double HeightTwips() override {
    return (area_.pixels.bottom - area_.pixels.top) * area_.twipsPerPixelY;
  }
  double TwipsPerPixelX() override { return area_.twipsPerPixelX; }
  double TwipsPerPixelY() override { return area_.twipsPerPixelY; }

 private:
  MonitorArea area_;
};

}  // namespace quill::win32
