#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quill::platform {

// UTF-16 text from the system in an 8-bit code page (CP_ACP or CP_UTF8).
// Characters the code page lacks come out as its default character.
std::string Narrow(std::wstring_view text, UINT codePage);

}  // namespace quill::platform
