#include "platform/win32/win32_forms.h"

#include "dialogs/password_layouts.h"
#include "password/change_password_form.h"
#include "password/notice_form.h"
#include "password/password_store.h"
#include "password/prompt_form.h"

namespace quill::platform {

void Win32Forms::ShowModal(Form form) {
  password::PasswordStore store(values_, profile_);
  switch (form) {
    case Form::PasswordPrompt: {
      password::PromptForm prompt(values_, store, screen_);
      engine_.ShowModal(dialogs::kEnterPassLayout, prompt);
      break;
    }
    case Form::WrongPasswordNotice: {
      password::NoticeForm notice(screen_);
      engine_.ShowModal(dialogs::kErrorLayout, notice);
      break;
    }
    case Form::ChangePassword: {
      password::ChangePasswordForm change(store, screen_);
      engine_.ShowModal(dialogs::kPasswordLayout, change);
      break;
    }
    case Form::Setup:
      break;  // the settings dialog comes next
  }
}

}  // namespace quill::platform
