#include "platform/text_case.h"

#include <windows.h>

#include <climits>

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
  if (ansi.empty()) return std::string();
  if (ansi.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int ansiLength = static_cast<int>(ansi.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, ansi.data(), ansiLength, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), ansiLength, wide.data(), wideLength);
  std::optional<std::string> text;
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length > 0) {
    text.emplace(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text->data(), length, nullptr,
                        nullptr);
  }
  // It may be the password itself.
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
  return text;
}

}  // namespace quill::platform
