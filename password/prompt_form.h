#pragma once

#include <string_view>

#include "password/password_store.h"
#include "password/process_values.h"
#include "platform/form_host.h"
#include "platform/screen.h"

namespace quill::password {

// frmEnterPass: asks for the password before a protected saver closes and
// leaves the outcome in PromptResult: 1 accepted, 2 cancelled or timed out, 3 wrong.
class PromptForm final : public platform::FormHandler {
 public:
  PromptForm(password::ProcessValues& values, const PasswordStore& store, platform::Screen& screen)
      : values_(values), store_(store), screen_(screen) {}

  void OnLoad() override;
  void OnActivate() override;
  void OnClick(std::string_view control) override;
  void OnTimer(std::string_view timer) override;
  void OnClose() override;

 private:
  password::ProcessValues& values_;
  const PasswordStore& store_;
  platform::Screen& screen_;
  bool firstActivate_ = false;
};

}  // namespace quill::password
