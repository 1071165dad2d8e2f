#pragma once

#include "platform/window_handle.h"

namespace quill::platform {

// The two message filters on the saver window.
enum class Hook { WinHook1, WinHook2 };

// What the lock, the closing and the power switch on a saver window.
class WindowSwitches {
 public:
  virtual ~WindowSwitches() = default;
  // The primary monitor's window: the one the hot keys and the task-switch guard report to.
  virtual WindowHandle Handle() = 0;
  // SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE).
  virtual void SetWindowPosTopmost() = 0;
  virtual void SetHookEnabled(Hook hook, bool enabled) = 0;
  // The one frame timer that steps the fish of every monitor.
  virtual void SetTimerEnabled(bool enabled) = 0;
  // Asleep (every display off, or the computer suspending), the timer stands
  // however it is enabled and nothing is drawn. Awake again, every window is
  // drawn whole at once and the timer counts afresh: no tick missed is made up.
  virtual void SetAsleep(bool asleep) = 0;
  virtual void Enable() = 0;
  // No input until Enable.
  virtual void Disable() = 0;
  // Closes the window, which has never been shown.
  virtual void Unload() = 0;
};

// The saver's windows, one over each monitor, as the entry, the lock and the
// closing see them: every switch applies to all of them.
class SaverWindow : public WindowSwitches {
 public:
  // The pointer jumped more than a step: input, unless the desktop changed
  // under it (the system moves the pointer into a changed desktop a moment
  // before or after it lists the monitors anew). Judged at the next look,
  // within a frame; one that counts is reported as SaverEvents::OnPointerJumped.
  virtual void HoldJump() = 0;
};

}  // namespace quill::platform
