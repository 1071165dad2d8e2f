#pragma once

#include "platform/forms_engine.h"
#include "platform/screen.h"

namespace quill::win32 {

// Runs forms as real windows, modally, on the calling thread.
class Win32FormsEngine final : public platform::FormsEngine {
 public:
  explicit Win32FormsEngine(platform::Screen& screen) : screen_(screen) {}

  // Shows the form above the thread's active window (or the outer owner), which takes no input
  // until the form has closed; returns when it has. Throws Failure when the
  // window cannot be made.
  void ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) override;
  // With no active window of the thread, that window owns the form instead.
  void SetOuterOwner(platform::WindowHandle window) override { outerOwner_ = window; }

 private:
  platform::Screen& screen_;
  platform::WindowHandle outerOwner_ = 0;
};

}  // namespace quill::win32
