#pragma once

#include <vector>

#include "platform/monitor.h"
#include "settings/settings.h"

namespace quill::saver {

using platform::Display;
using platform::Monitor;

// Whether the desktop is no longer the one the windows were laid out for: a
// change the saver may not have heard of yet, which may have moved the pointer.
bool DisplayChanged(const Display& laidOut, const Display& now);

// The bounding rectangle of every monitor, measured in the primary's (the
// first's) twips per pixel: the tank that spans them all.
Monitor SpanArea(const std::vector<Monitor>& monitors);

// One tank: the area its fish swim in, in virtual-screen pixels at the
// tank's twips per pixel, and the monitors (indexes into the monitors now)
// whose windows show it.
struct TankPlan {
  Monitor area;
  std::vector<int> monitors;
  // The tank before that swims on as this one; -1 for a new one.
  int kept = -1;
  // Whether its fish are set up afresh: a new tank, or one whose area changed
  // size or scaling.
  bool layOutAnew = true;
};

// What the saver's windows and tanks become for the monitors now, from those
// they were laid out for (none at the start).
struct MonitorPlan {
  // For each monitor now: the window before that stays over it (same place,
  // size and scaling), or -1 where a new window opens. The primary's window
  // always stays: it holds the hot keys, the frame timer and the event loop.
  std::vector<int> windowOf;
  // For each monitor now: whether its kept window draws at a new scale.
  std::vector<bool> rescale;
  // For each monitor now: whether its window is dark (black, no fish).
  std::vector<bool> dark;
  // The tanks now, the primary's (or the one that spans) first.
  std::vector<TankPlan> tanks;
  // The windows and the tanks before that are no longer used.
  std::vector<int> closingWindows;
  std::vector<int> closingTanks;
};

MonitorPlan PlanMonitors(settings::MonitorMode mode, const std::vector<Monitor>& before,
                         const std::vector<Monitor>& after);

}  // namespace quill::saver
