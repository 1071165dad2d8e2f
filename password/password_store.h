#pragma once

#include <cstdint>
#include <string_view>

#include "password/process_values.h"
#include "platform/profile_file.h"
#include "settings/settings_file.h"

namespace quill::password {

// The PBKDF2 iteration count of every password the program stores.
inline constexpr std::uint32_t kStoreIterations = 600'000;

// What StorePassword did: true only when the new password is in force.
struct StoreResult {
  bool verifierMade = true;   // false: without random bytes there is no sound one
  settings::SaveResult save;  // where the value went, or the files that refused it
  explicit operator bool() const { return verifierMade && save.saved; }
};

// The process-wide Password value: the one place where a typed password is
// compared with it or stored into it. Typed texts are UTF-8; the stored value
// is the settings file's 8-bit text: empty, a verifier, or a password that a
// settings file keeps in plain text. Typed texts are never kept, and the
// working copies made of them are wiped.
class PasswordStore {
 public:
  // iterations: what StorePassword records; only tests make it smaller.
  PasswordStore(password::ProcessValues& values, platform::ProfileFile& profile,
                std::uint32_t iterations = kStoreIterations)
      : values_(values), profile_(profile), iterations_(iterations) {}

  bool PasswordIsSet() const;
  // Whether an administrator's policy keeps the password off: there is then
  // nothing to set.
  bool TurnedOffByPolicy() const;

  // Whether typed is the password, letter case aside: with none set only an
  // empty text is; otherwise it has to derive the verifier's key, or equal a
  // plain-text password. A failing engine makes it false.
  bool PasswordMatches(std::string_view typed) const;

  // Makes newText the password (empty: none) in the settings file, then in
  // memory. When no verifier could be made, or no file took it, nothing
  // changes: a password the file does not hold would not last the run.
  StoreResult StorePassword(std::string_view newText);

 private:
  password::ProcessValues& values_;
  platform::ProfileFile& profile_;
  std::uint32_t iterations_;
};

}  // namespace quill::password
