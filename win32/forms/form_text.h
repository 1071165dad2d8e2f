#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quill::win32::forms {

// Texts between the forms (UTF-8) and the window system (UTF-16).

// Bytes that are not UTF-8 come out as U+FFFD.
std::wstring Widen(std::string_view utf8);

// A window's text as UTF-8. The wide copy it passes through is wiped, as the
// text may be a password.
std::string WindowTextUtf8(HWND window);

}  // namespace quill::win32::forms
