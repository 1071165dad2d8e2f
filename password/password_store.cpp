#include "password/password_store.h"

#include <optional>
#include <string>
#include <utility>

#include "password/secret_text.h"
#include "password/upper_case.h"
#include "password/verifier.h"
#include "platform/crypto.h"
#include "platform/text_case.h"
#include "settings/settings_policy.h"
#include "settings/settings_store.h"

namespace quill::password {

bool PasswordStore::PasswordIsSet() const { return !values_.settings.Password.empty(); }

bool PasswordStore::TurnedOffByPolicy() const {
  return settings::IsLocked(values_.settings, settings::kPWProtectedKey);
}

bool PasswordStore::PasswordMatches(std::string_view typed) const {
  const std::string& stored = values_.settings.Password;
  if (stored.empty()) return typed.empty();
  const SecretText upper(UpperCase(typed));
  if (const std::optional<Verifier> verifier = ParseVerifier(stored)) {
    return VerifierMatches(*verifier, upper.text());
  }
  std::optional<std::string> plain = platform::AnsiToUtf8(stored);
  if (!plain) return false;
  const SecretText plainText(std::move(*plain));
  const SecretText plainUpper(UpperCase(plainText.text()));
  return plainUpper.text().size() == upper.text().size() &&
         platform::crypto::ConstantTimeEqual(plainUpper.text().data(), upper.text().data(),
                                             upper.text().size());
}

StoreResult PasswordStore::StorePassword(std::string_view newText) {
  std::string stored;
  if (!newText.empty()) {
    const SecretText upper(UpperCase(newText));
    const std::optional<Verifier> verifier = MakeVerifier(upper.text(), iterations_);
    if (!verifier) return {false, {}};
    stored = FormatVerifier(*verifier);
    // A text that did not read back as a verifier would stand as a plain-text password.
    if (!ParseVerifier(stored)) return {false, {}};
  }
  StoreResult result;
  result.save = settings::SaveSetting(profile_, values_.settings, settings::kPasswordKey, stored);
  if (result.save.saved) values_.settings.Password = stored;
  return result;
}

}  // namespace quill::password
