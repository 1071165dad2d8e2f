#pragma once

#include "platform/window_handle.h"

namespace quill::platform {

enum class Form { Setup, ChangePassword, PasswordPrompt, WrongPasswordNotice, About };

// Shows the program's dialogs, each modally: the call returns when it has closed.
class Forms {
 public:
  virtual ~Forms() = default;
  virtual void ShowModal(Form form) = 0;
  // A window of another program (the settings page that asked for the
  // settings dialog) that owns the dialogs shown while no window of this
  // program is active, and takes no input while one is up. 0 for none; a
  // number that names no window counts as none.
  virtual void SetOuterOwner(WindowHandle window) = 0;
};

}  // namespace quill::platform
