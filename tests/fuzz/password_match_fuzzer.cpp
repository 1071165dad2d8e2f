// The password check with random stored values and typed texts, and the
// round trip of a typed password through the settings file. A stored value
// is a verifier (its count cut to kFuzzIterations rounds, so a case stays
// fast), a plain-text password, or empty. Any of them: ASCII letter case
// does not count, with none set only an empty text matches, and a plain-text
// password matches itself. Any typed text: once stored and loaded again from
// the file, it matches, in either letter case, and a longer text does not.
//
// Input: the stored value first (a FuzzedDataProvider string, ended by a
// backslash and one more character), then the typed text; the long-text flag
// comes from the last bytes: 0xFF adds a run of kLongText characters.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "ini/ini_profile.h"
#include "password/password_store.h"
#include "password/process_values.h"
#include "password/verifier.h"
#include "platform/text_case.h"
#include "scratch_folder.h"
#include "settings/settings_store.h"

namespace {

using namespace quill;

constexpr std::uint32_t kFuzzIterations = 16;
// Ten thousand characters: far beyond what anyone types, within what the edit box takes.
constexpr std::size_t kLongText = 10'000;

const testing::ScratchFolder& Folder() {
  static const testing::ScratchFolder folder;
  return folder;
}

// A stored verifier with more rounds than a case can afford gets fewer.
std::string Affordable(const std::string& stored) {
  std::optional<password::Verifier> verifier = password::ParseVerifier(stored);
  if (!verifier || verifier->iterations <= kFuzzIterations) return stored;
  verifier->iterations = 1 + verifier->iterations % kFuzzIterations;
  return password::FormatVerifier(*verifier);
}

std::string SwapAsciiCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Check;
  FuzzedDataProvider input(data, size);
  const bool longText = input.ConsumeIntegral<std::uint8_t>() == 0xFF;
  const auto offset = input.ConsumeIntegral<std::uint32_t>();
  const auto fill = input.ConsumeIntegral<char>();
  const std::string stored = Affordable(input.ConsumeRandomLengthString(512));
  std::string typed = input.ConsumeRemainingBytesAsString();
  if (longText) typed.insert(offset % (typed.size() + 1), kLongText, fill);

  ini::IniProfile profile;
  password::ProcessValues values;
  values.settings.IniFile = Folder().File("corvelss.ini");
  values.settings.Password = stored;
  password::PasswordStore store(values, profile, kFuzzIterations);

  const bool matches = store.PasswordMatches(typed);
  Check(store.PasswordMatches(SwapAsciiCase(typed)) == matches, "letter case does not count");
  if (stored.empty()) Check(matches == typed.empty(), "with none set only an empty text matches");
  if (!stored.empty() && !password::ParseVerifier(stored)) {
    const std::optional<std::string> plain = platform::AnsiToUtf8(stored);
    Check(plain && store.PasswordMatches(*plain), "a plain-text password matches itself");
  }

  std::filesystem::remove(std::filesystem::u8path(values.settings.IniFile));
  Check(static_cast<bool>(store.StorePassword(typed)), "any typed text can be stored");
  password::ProcessValues loaded;
  loaded.settings.IniFile = values.settings.IniFile;
  settings::LoadSettings(profile, loaded.settings);
  Check(loaded.settings.Password == values.settings.Password, "the stored form reads back");
  const password::PasswordStore again(loaded, profile, kFuzzIterations);
  Check(again.PasswordIsSet() == !typed.empty(), "only an empty text removes the password");
  Check(again.PasswordMatches(typed), "a stored password matches");
  Check(again.PasswordMatches(SwapAsciiCase(typed)), "a stored password matches in any case");
  Check(!again.PasswordMatches(typed + "x"), "a stored password matches no longer text");
  return 0;
}
