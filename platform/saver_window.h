#pragma once

#include "platform/window_handle.h"

namespace quill::platform {

// The two message filters on the saver window.
enum class Hook { WinHook1, WinHook2 };

// The saver's windows, one over each monitor, as the entry, the lock and the
// closing see them: every call applies to all of them. Each window's fish
// images are driven through a SaverView of its own.
class SaverWindow {
 public:
  virtual ~SaverWindow() = default;
  // The primary monitor's window: the one the hot keys and the guard report to.
  virtual WindowHandle Handle() = 0;
  // SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE) on each.
  virtual void SetWindowPosTopmost() = 0;
  virtual void SetKeyPreview(bool on) = 0;
  virtual void SetHookEnabled(Hook hook, bool enabled) = 0;
  // The one frame timer that steps the fish of every monitor.
  virtual void SetTimerEnabled(bool enabled) = 0;
  // Asleep (every display off, or the computer suspending), the timer stands
  // however it is enabled and nothing is drawn. Awake again, every window is
  // drawn whole at once and the timer counts afresh: no tick missed is made up.
  virtual void SetAsleep(bool asleep) = 0;
  virtual void Enable() = 0;
  // Every window takes no input until Enable.
  virtual void Disable() = 0;
  // Whether the monitors are no longer as the windows were laid out for: a
  // change the saver has not yet heard of, which may have moved the pointer.
  virtual bool DisplayChanged() = 0;
  // Closes the windows, which have never been shown.
  virtual void Unload() = 0;
};

}  // namespace quill::platform
