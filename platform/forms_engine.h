#pragma once

#include "platform/form_host.h"
#include "platform/form_layout.h"
#include "platform/window_handle.h"

namespace quill::platform {

// Turns a layout into a window and runs a form's handlers on it, modally:
// the window that was active takes no input until the form has closed, and
// the call returns when it has. Throws Failure when the window cannot be made.
class FormsEngine {
 public:
  virtual ~FormsEngine() = default;
  virtual void ShowModal(const FormLayout& layout, FormHandler& form) = 0;
  // The owner of a form not opened from another form, as Forms::SetOuterOwner.
  virtual void SetOuterOwner(WindowHandle window) = 0;
  // As Forms::BringForward.
  virtual void BringForward() = 0;
  // As Forms::RecentreShownForms.
  virtual void RecentreShownForms() {}
};

}  // namespace quill::platform
