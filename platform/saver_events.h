#pragma once

#include <cstdint>

#include "platform/power.h"
#include "platform/window_handle.h"

namespace quill::platform {

// Where the pointer is when it moves: in the reporting window's client area,
// in pixels, and where that window lies on the desktop (virtual-screen
// pixels, negative left of or above the primary). Together they place the
// pointer on the desktop, whichever monitor's window saw it.
struct PointerMove {
  int windowLeft = 0;
  int windowTop = 0;
  int x = 0;
  int y = 0;

  int DesktopX() const { return windowLeft + x; }
  int DesktopY() const { return windowTop + y; }
};

// What a saver window reports to the form behind it. Every handler does
// nothing unless the form overrides it, so the saver and the preview each
// handle only what they need.
class SaverEvents {
 public:
  virtual ~SaverEvents() = default;
  virtual void OnActivate() {}
  virtual void OnTimer() {}
  // Click, double click, key down or mouse button down, on the window or a fish.
  virtual void OnDisturbance() {}
  virtual void OnMouseMove(const PointerMove& /*pointer*/) {}
  // A pointer jump held until the desktop was seen unchanged: it is input.
  virtual void OnPointerJumped() {}
  // Another program took the activation from the saver's windows.
  virtual void OnDeactivatedByOtherProgram() {}
  // The monitors, their places or their scaling are about to change: the
  // pointer may be moved without anyone touching it.
  virtual void OnDisplayChanging() {}
  // The system's power changed: a display went off or on, a saver of energy,
  // sleep or the wake from it. No input, and it ends nothing.
  virtual void OnPowerBroadcast(const PowerBroadcast& /*broadcast*/) {}
  // The filters' handlers: each may rewrite the message number and set
  // noDefault (non-zero) to keep the message from any further processing.
  virtual void OnWinHook1(WindowHandle /*window*/, std::uint32_t& /*message*/,
                          std::uint32_t /*wParam*/, std::uint32_t /*lParam*/,
                          std::int16_t& /*noDefault*/) {}
  virtual void OnWinHook2(WindowHandle /*window*/, std::uint32_t& /*message*/,
                          std::uint32_t /*wParam*/, std::uint32_t /*lParam*/,
                          std::int16_t& /*noDefault*/) {}
};

}  // namespace quill::platform
