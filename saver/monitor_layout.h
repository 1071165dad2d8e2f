#pragma once

#include <vector>

#include "settings/settings.h"

namespace quill::saver {

// One monitor of the desktop: its place on the virtual screen in pixels
// (negative left of or above the primary) and its twips per pixel.
struct MonitorLayout {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;

  bool operator==(const MonitorLayout& other) const {
    return left == other.left && top == other.top && width == other.width &&
           height == other.height && twipsPerPixelX == other.twipsPerPixelX &&
           twipsPerPixelY == other.twipsPerPixelY;
  }
};

// After a change of the display layout, for each monitor now (the primary
// first): the index of the monitor before it that was the same one (same
// place, size and DPI), whose window and fish stay as they are; -1 where a
// new window with new fish is needed. The primary's window always stays (it
// holds the hot keys, the timer and the event loop), so the first is 0.
std::vector<int> MatchMonitors(const std::vector<MonitorLayout>& before,
                               const std::vector<MonitorLayout>& after);

// The bounding rectangle of every monitor (the virtual screen), measured in
// the primary's (the first's) twips per pixel: the tank that spans them all.
MonitorLayout SpanArea(const std::vector<MonitorLayout>& monitors);

// One tank of fish: the area it is laid out over, in virtual-screen pixels
// with the twips per pixel of its twips, and the monitors (indexes into the
// list planned) whose windows show their part of it.
struct Tank {
  MonitorLayout area;
  std::vector<int> monitors;
};

// What each monitor shows in a mode, for monitors listed primary first:
// the tanks, and the monitors that are dark (a black window, no fish).
struct MonitorPlan {
  std::vector<Tank> tanks;
  std::vector<int> dark;
};
MonitorPlan PlanMonitors(settings::MonitorMode mode, const std::vector<MonitorLayout>& monitors);

}  // namespace quill::saver
