#include "password/prompt_form.h"

#include <string>

#include "dialogs/center_form.h"
#include "password/saver_caption.h"
#include "password/secret_text.h"

namespace quill::password {

void PromptForm::OnLoad() {
  dialogs::CenterForm(Window(), screen_);
  Window().SetCaption(kSaverCaption);
  // Above the topmost saver window too.
  Window().SetTopmost();
  firstActivate_ = true;
  values_.PromptResult = password::kPromptNone;
  Window().SetTimerEnabled("Timer1", true);
}

void PromptForm::OnActivate() {
  if (!firstActivate_) return;
  firstActivate_ = false;
  Window().SetFocus("txtPassword");
}

void PromptForm::OnClick(std::string_view control) {
  if (control == "Exit") {
    const SecretText typed(Window().Text("txtPassword"));
    values_.PromptResult =
        store_.PasswordMatches(typed.text()) ? password::kPromptAccepted : password::kPromptWrong;
    Window().Close();
  } else if (control == "Command1") {
    values_.PromptResult = password::kPromptCancelled;
    Window().Close();
  }
}

// The timer is never restarted, so typing does not extend the wait.
void PromptForm::OnTimer(std::string_view) { Window().Close(); }

void PromptForm::OnClose() {
  Window().SetTimerEnabled("Timer1", false);
  if (values_.PromptResult == password::kPromptNone) {
    values_.PromptResult = password::kPromptCancelled;
  }
}

}  // namespace quill::password
