#pragma once

#include "platform/window_handle.h"

namespace quill::platform {

enum class Form { Setup, ChangePassword, PasswordPrompt, WrongPasswordNotice, About };

// Shows the program's dialogs, each modally: the call returns when it has closed.
class Forms {
 public:
  virtual ~Forms() = default;
  virtual void ShowModal(Form form) = 0;
  // The window that owns every dialog not opened from another dialog, and
  // takes no input while one is up: a window of another program (the
  // settings page that asked for the settings dialog), or the primary
  // monitor's saver window. 0 for none; a number that names no window
  // counts as none.
  virtual void SetOuterOwner(WindowHandle window) = 0;
  // The dialog that is up (the innermost) comes in front of every window and
  // takes the foreground where the system allows; nothing when none is up.
  virtual void BringForward() = 0;
  // After a change of the display: every dialog that is up is centred on the
  // primary monitor again (a window manager may have moved it off every
  // monitor), and the innermost comes in front as BringForward.
  virtual void RecentreShownForms() {}
};

}  // namespace quill::platform
