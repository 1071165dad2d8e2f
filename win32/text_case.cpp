#include "platform/text_case.h"

#include <windows.h>

#include "win32/wide_text.h"

namespace quill::platform {

char16_t UpperCaseChar(char16_t c) {
  const wchar_t in = static_cast<wchar_t>(c);
  wchar_t out = 0;
  // Linguistic casing is the Unicode simple mapping; the default file-system
  // casing leaves out the one-way mappings such as final sigma to capital sigma.
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING, &in, 1, &out,
                    1, nullptr, nullptr, 0) != 1) {
    return c;
  }
  return static_cast<char16_t>(out);
}

std::optional<std::string> AnsiToUtf8(std::string_view ansi) {
  std::optional<std::wstring> converted16 = win32::ToWide(ansi, CP_ACP);
  if (!converted16) return std::nullopt;
  std::wstring& wide = *converted16;
  std::string text = win32::Narrow(wide, CP_UTF8);
  const bool converted = wide.empty() || !text.empty();
  // It may be the password itself.
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
  if (!converted) return std::nullopt;
  return text;
}

}  // namespace quill::platform
