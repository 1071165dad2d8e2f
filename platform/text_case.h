#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill::platform {

// The system's simple upper-case mapping of one character of the Basic
// Multilingual Plane (not a surrogate); characters without one come back unchanged.
char16_t UpperCaseChar(char16_t c);

// 8-bit text of the settings file, in the system's ANSI code page, as UTF-8;
// nullopt when the system cannot convert it.
std::optional<std::string> AnsiToUtf8(std::string_view ansi);

}  // namespace quill::platform
