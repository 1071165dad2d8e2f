#include "app/form_list.h"

#include "dialogs/about_form.h"
#include "dialogs/about_layout.h"
#include "dialogs/password_layouts.h"
#include "dialogs/setup_form.h"
#include "dialogs/setup_layout.h"
#include "password/change_password_form.h"
#include "password/notice_form.h"
#include "password/password_store.h"
#include "password/prompt_form.h"

namespace quill::app {

void FormList::ShowModal(platform::Form form) {
  password::PasswordStore store(values_, profile_);
  switch (form) {
    case platform::Form::PasswordPrompt: {
      password::PromptForm prompt(values_, store, screen_);
      engine_.ShowModal(dialogs::kEnterPassLayout, prompt);
      break;
    }
    case platform::Form::WrongPasswordNotice: {
      password::NoticeForm notice(screen_);
      engine_.ShowModal(dialogs::kErrorLayout, notice);
      break;
    }
    case platform::Form::ChangePassword: {
      password::ChangePasswordForm change(store, screen_);
      engine_.ShowModal(dialogs::kPasswordLayout, change);
      break;
    }
    case platform::Form::Setup: {
      dialogs::SetupForm setup(values_.settings, profile_, screen_, *this);
      engine_.ShowModal(dialogs::kSetupLayout, setup);
      break;
    }
    case platform::Form::About: {
      dialogs::AboutForm about(screen_);
      engine_.ShowModal(dialogs::kAboutLayout, about);
      break;
    }
  }
}

}  // namespace quill::app
