#pragma once

#include <vector>

#include "platform/forms_engine.h"
#include "platform/screen.h"
#include "win32/foreground.h"
#include "win32/forms/form_window.h"

namespace quill::win32::forms {

// Runs forms as real windows, modally, on the calling thread.
class Win32FormsEngine final : public platform::FormsEngine {
 public:
  // `ask` is how a form asks the system for the foreground.
  explicit Win32FormsEngine(platform::Screen& screen, ForegroundRequest ask = AskForeground)
      : screen_(screen), ask_(std::move(ask)) {}

  // Shows the form above the form it was opened from, else the outer owner,
  // else the thread's active window, which takes no input until the form
  // has closed; returns when it has. Throws Failure when the window cannot
  // be made.
  void ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) override;
  // Unless opened from another form, a form is owned by that window while it is one.
  // A window of this thread's that it names gets its input back as each
  // such form closes, before the form goes, whatever held it disabled: the
  // activation then falls back to it, not to another program.
  void SetOuterOwner(platform::WindowHandle window) override { outerOwner_ = window; }
  // From now on every form holds the foreground while it is up, as the
  // saver's windows do (the prompt and the notice over the running saver).
  void HoldForeground() { holdForeground_ = true; }
  // The innermost form that is up comes in front and takes the foreground
  // where the system allows; where it refuses, it stays in front and flashes.
  void BringForward() override;
  // Each form that is up goes back to the middle of the primary monitor as
  // CenterForm puts it when it opens; the innermost comes in front.
  void RecentreShownForms() override;

 private:
  platform::Screen& screen_;
  ForegroundRequest ask_;
  platform::WindowHandle outerOwner_ = 0;
  bool holdForeground_ = false;
  std::vector<FormWindow*> open_;  // the forms that are up, the innermost last
};

}  // namespace quill::win32::forms
