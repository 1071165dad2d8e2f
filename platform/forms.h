#pragma once

namespace quill::platform {

enum class Form { Setup, ChangePassword, PasswordPrompt, WrongPasswordNotice, About };

// Shows the program's dialogs, each modally: the call returns when it has closed.
class Forms {
 public:
  virtual ~Forms() = default;
  virtual void ShowModal(Form form) = 0;
};

}  // namespace quill::platform
