#pragma once

#include "platform/forms_engine.h"
#include "platform/screen.h"

namespace quill::platform {

// Runs forms as real windows, modally, on the calling thread.
class Win32FormsEngine final : public FormsEngine {
 public:
  explicit Win32FormsEngine(Screen& screen) : screen_(screen) {}

  // Shows the form above the thread's active window, which takes no input
  // until the form has closed; returns when it has. Throws Failure when the
  // window cannot be made.
  void ShowModal(const FormLayout& layout, FormHandler& form) override;

 private:
  Screen& screen_;
};

}  // namespace quill::platform
