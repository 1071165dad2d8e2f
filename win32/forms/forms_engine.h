#pragma once

#include "platform/forms_engine.h"
#include "platform/screen.h"

namespace quill::win32::forms {

// Runs forms as real windows, modally, on the calling thread.
class Win32FormsEngine final : public platform::FormsEngine {
 public:
  explicit Win32FormsEngine(platform::Screen& screen) : screen_(screen) {}

  // Shows the form above the form it was opened from, else the outer owner,
  // else the thread's active window, which takes no input until the form
  // has closed; returns when it has. Throws Failure when the window cannot
  // be made.
  void ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) override;
  // Unless opened from another form, a form is owned by that window while it is one.
  void SetOuterOwner(platform::WindowHandle window) override { outerOwner_ = window; }

 private:
  platform::Screen& screen_;
  platform::WindowHandle outerOwner_ = 0;
};

}  // namespace quill::win32::forms
