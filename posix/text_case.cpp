#include "platform/text_case.h"

#include <locale.h>
#include <wctype.h>

#include <cstddef>

#include "ini/text_encoding.h"

namespace quill::platform {

namespace {

// A UTF-8 character-type locale of our own, so that whatever the process's
// global locale is plays no part. Created once and kept for the process.
locale_t Utf8Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

}  // namespace

char16_t UpperCaseChar(char16_t c) {
  const locale_t locale = Utf8Locale();
  if (locale == nullptr) {
    // Without the locale only ASCII letters have a mapping.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  }
  const wint_t upper = towupper_l(c, locale);
  const bool inPlane = upper <= 0xFFFF && !(upper >= 0xD800 && upper <= 0xDFFF);
  return inPlane ? static_cast<char16_t>(upper) : c;
}

std::optional<std::string> AnsiToUtf8(std::string_view ansi) {
  // Encode starts UTF-8 with its byte-order mark.
  constexpr std::size_t kMarkSize = 3;
  return ini::Encode(ini::FromAnsi(ansi), ini::Encoding::Utf8).substr(kMarkSize);
}

}  // namespace quill::platform
