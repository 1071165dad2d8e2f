#pragma once

#include <string_view>

#include "password/password_store.h"
#include "platform/form_host.h"
#include "platform/screen.h"

namespace quill::password {

// frmPassword: sets, changes or removes the password. Asks for the old one
// when a password is set and for the new one twice, then stores it at once.
// Where an administrator keeps the password off, it says so and closes.
class ChangePasswordForm final : public platform::FormHandler {
 public:
  ChangePasswordForm(PasswordStore& store, platform::Screen& screen)
      : store_(store), screen_(screen) {}

  void OnLoad() override;
  void OnClick(std::string_view control) override;
  void OnChange(std::string_view control) override;
  void OnGotFocus(std::string_view control) override;

 private:
  void SetNewBoxesEnabled(bool enabled);
  void Ok();

  PasswordStore& store_;
  platform::Screen& screen_;
};

}  // namespace quill::password
