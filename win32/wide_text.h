#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quill::win32 {

// 8-bit text in codePage (CP_ACP or CP_UTF8) as UTF-16, or nullopt when it
// does not convert; with MB_ERR_INVALID_CHARS in flags, bytes the code page
// does not define make it fail too. Embedded NULs are kept.
std::optional<std::wstring> ToWide(std::string_view text, UINT codePage, DWORD flags = 0);

// UTF-16 text from the system in an 8-bit code page (CP_ACP or CP_UTF8).
// Characters the code page lacks come out as its default character.
std::string Narrow(std::wstring_view text, UINT codePage);

}  // namespace quill::win32
