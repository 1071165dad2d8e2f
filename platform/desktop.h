#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/monitor.h"
#include "platform/saver_events.h"
#include "platform/saver_view.h"
#include "platform/saver_window.h"
#include "platform/window_handle.h"

namespace quill::platform {

// A window over one monitor: the fish images it draws (SaverView) and the
// switches every saver window takes.
class MonitorWindow : public WindowSwitches, public SaverView {
 public:
  // Events go to `events` from here on.
  virtual void Attach(SaverEvents& events) = 0;
  // Called, from inside whatever message told of it, when the display may
  // have changed or something outside moved, sized, minimised or hid the window.
  virtual void OnDisplayChange(std::function<void()> handler) = 0;
  // From now until the window goes it reports the system's power.
  virtual void ListenForPower() = 0;
  // Moves and sizes the window over `monitor` above the windows that are
  // not topmost, and shows it again if something outside hid it.
  virtual void Cover(const Monitor& monitor) = 0;
  // Its monitor's scaling changed: the fish images are made anew.
  virtual void Rescale(double twipsPerPixelX, double twipsPerPixelY) = 0;
  // Black and no fish.
  virtual void SetDark(bool dark) = 0;
  // Shows and activates it.
  virtual void Show() = 0;
  // Shows it without taking the activation (a monitor added while the saver runs).
  virtual void ShowUnactivated() = 0;
};

// The desktop the saver covers, as its runtime sees it: the monitors, a
// window over any of them, the time and a timer to look again.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // The monitors now; cheap enough to ask often.
  virtual Display Look() = 0;
  // A hidden window over `monitor`, owned by `primary` (none for the
  // primary's own). One the system could not make has a handle of 0.
  virtual std::unique_ptr<MonitorWindow> Open(const Monitor& monitor, MonitorWindow* primary) = 0;
  // A steady count of milliseconds.
  virtual std::uint64_t Milliseconds() = 0;
  // `look` runs every `milliseconds` from now on, from inside whatever
  // dispatches the timer; 0 stops it.
  virtual void SetLookTimer(int milliseconds, std::function<void()> look) = 0;
};

}  // namespace quill::platform
