#pragma once

#include "platform/forms_engine.h"
#include "platform/screen.h"

namespace quill::win32 {

// Runs forms as real windows, modally, on the calling thread.
class Win32FormsEngine final : public platform::FormsEngine {
 public:
  explicit Win32FormsEngine(platform::Screen& screen) : screen_(screen) {}

  // Shows the form above the thread's active window, which takes no input
  // until the form has closed; returns when it has. Throws Failure when the
  // window cannot be made.
  void ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) override;

 private:
  platform::Screen& screen_;
};

}  // namespace quill::win32
