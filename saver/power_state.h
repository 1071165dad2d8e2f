#pragma once

#include <vector>

#include "platform/power.h"
#include "platform/saver_window.h"
#include "saver/fish_model.h"

namespace quill::saver {

// What the system's power asks of the fish. While every display is off, or
// the computer goes to sleep, nothing steps or draws and the frame timer
// stands, so the thread sleeps until a message comes. On battery saver (or
// Windows 11's energy saver) each tick takes two steps at twice the
// interval, drawn once: the same swim across the screen on half the drawing.
// Until the system says otherwise the display is on and no saver is on.
class PowerState {
 public:
  // What a notification changed.
  struct Change {
    bool sleep = false;    // Asleep() is not what it was
    bool pace = false;     // StepsPerTick() is not what it was
    bool resumed = false;  // the computer woke from sleep
  };

  Change Apply(const platform::PowerBroadcast& broadcast);
  // Applies a notification to the windows and the fish that swim in them:
  // asleep or awake (waking draws every window at once and starts the
  // timer's count afresh, so nothing missed is made up), and the steps
  // each tick takes.
  Change Follow(const platform::PowerBroadcast& broadcast, platform::WindowSwitches& window,
                const std::vector<FishModel*>& fish);

  bool Asleep() const { return displayOff_ || suspended_; }
  int StepsPerTick() const;

 private:
  bool displayOff_ = false;
  bool suspended_ = false;
  bool powerSaving_ = false;
  bool energySaver_ = false;
};

}  // namespace quill::saver
