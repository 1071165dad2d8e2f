#pragma once

#include "dialogs/form_layout.h"
#include "platform/form_host.h"
#include "platform/screen.h"

namespace quill::platform {

// Runs forms as real windows, modally, on the calling thread.
class FormsEngine {
 public:
  explicit FormsEngine(Screen& screen) : screen_(screen) {}

  // Shows the form above the thread's active window, which takes no input
  // until the form has closed; returns when it has. Throws Failure when the
  // window cannot be made.
  void ShowModal(const dialogs::FormLayout& layout, FormHandler& form);

 private:
  Screen& screen_;
};

}  // namespace quill::platform
