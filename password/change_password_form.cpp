#include "password/change_password_form.h"

#include <array>

#include "dialogs/center_form.h"
#include "dialogs/not_saved_message.h"
#include "password/secret_text.h"
#include "password/upper_case.h"

namespace quill::password {

namespace {

constexpr std::string_view kTitle = "Change Password";
constexpr std::string_view kWrongOld =
    "The value for Old Password is not correct.\r\r"
    "Check your screen saver password, and then try again.";
constexpr std::string_view kNoMatch =
    "The Values for New Password and Retype New\r"
    "Password do not match.\r\r"
    "Try again.";
// Only when the system gives no random bytes for a verifier's salt.
constexpr std::string_view kNotStored =
    "The new password could not be stored.\r\r"
    "The old password is still in force.";

constexpr std::string_view kTurnedOff =
    "Your organisation has turned the screen saver's password off.\r\r"
    "No password can be set here, and nothing was changed.";

constexpr std::array<std::string_view, 4> kNewFields{"txtNew", "lblNew", "txtRetype", "lblRetype"};
constexpr std::array<std::string_view, 3> kBoxes{"txtOld", "txtNew", "txtRetype"};

}  // namespace

void ChangePasswordForm::OnLoad() {
  if (store_.TurnedOffByPolicy()) {
    // Closed before it ever shows.
    Window().ShowMessageBox(kTurnedOff, kTitle);
    Window().Close();
    return;
  }
  const bool set = store_.PasswordIsSet();
  Window().SetEnabled("txtOld", set);
  Window().SetEnabled("lblOld", set);
  SetNewBoxesEnabled(!set);
  dialogs::CenterForm(Window(), screen_);
}

void ChangePasswordForm::OnClick(std::string_view control) {
  if (control == "cmdOK") {
    Ok();
  } else if (control == "cmdCancel") {
    Window().Close();
  }
}

void ChangePasswordForm::OnChange(std::string_view control) {
  if (control == "txtOld") SetNewBoxesEnabled(!SecretText(Window().Text("txtOld")).text().empty());
}

void ChangePasswordForm::OnGotFocus(std::string_view control) {
  for (std::string_view box : kBoxes) {
    if (control == box) Window().SelectAll(box);
  }
}

void ChangePasswordForm::SetNewBoxesEnabled(bool enabled) {
  for (std::string_view field : kNewFields) Window().SetEnabled(field, enabled);
}

void ChangePasswordForm::Ok() {
  // With no password set, the disabled and empty old box always matches.
  if (!store_.PasswordMatches(SecretText(Window().Text("txtOld")).text())) {
    Window().ShowMessageBox(kWrongOld, kTitle);
    Window().SetText("txtNew", "");
    Window().SetEnabled("lblNew", false);
    Window().SetText("txtRetype", "");
    Window().SetEnabled("lblRetype", false);
    Window().SetFocus("txtOld");
    return;
  }
  const SecretText newText(Window().Text("txtNew"));
  const SecretText retyped(Window().Text("txtRetype"));
  if (SecretText(UpperCase(newText.text())).text() !=
      SecretText(UpperCase(retyped.text())).text()) {
    Window().ShowMessageBox(kNoMatch, kTitle);
    Window().SetText("txtNew", "");
    Window().SetText("txtRetype", "");
    Window().SetFocus("txtNew");
    return;
  }
  const StoreResult stored = store_.StorePassword(newText.text());
  if (!stored) {
    // Closing would tell the user a password is in force that is not.
    Window().ShowMessageBox(
        stored.verifierMade ? dialogs::NotSavedMessage(stored.save) : kNotStored, kTitle);
    return;
  }
  Window().Close();
}

}  // namespace quill::password
