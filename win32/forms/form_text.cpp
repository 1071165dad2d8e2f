/*
 * Converts text between UTF-8 and UTF-16, and reads a window's text.
 */
#include "win32/forms/form_text.h"

#include "win32/wide_text.h"

namespace quill::win32::forms {

std::wstring Widen(std::string_view utf8) { return ToWide(utf8, CP_UTF8).value_or(std::wstring()); }

std::string WindowTextUtf8(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One more character than the length, for the terminator GetWindowTextW writes; the count it
  // returns leaves that out.
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, wide.data(), length + 1);
  std::string text = Narrow(std::wstring_view(wide.data(), copied > 0 ? copied : 0), CP_UTF8);
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
  return text;
}

}  // namespace quill::win32::forms
