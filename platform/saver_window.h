#pragma once

#include "platform/saver_view.h"
#include "platform/window_handle.h"

namespace quill::platform {

// The two message filters on the saver window.
enum class Hook { WinHook1, WinHook2 };

// The full-screen saver window as the entry, the lock and the closing see it.
class SaverWindow : public SaverView {
 public:
  virtual WindowHandle Handle() = 0;
  // SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE).
  virtual void SetWindowPosTopmost() = 0;
  virtual void SetKeyPreview(bool on) = 0;
  virtual void SetHookEnabled(Hook hook, bool enabled) = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
  virtual void Enable() = 0;
  // Closes the window, which has never been shown.
  virtual void Unload() = 0;
};

}  // namespace quill::platform
