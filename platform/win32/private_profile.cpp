#include "platform/win32/private_profile.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/win32/wide_text.h"

namespace quill::platform {

namespace {

// A path must be valid UTF-8; ANSI text converts as the code page maps it.
std::optional<std::wstring> Widen(const std::string& text, UINT codePage) {
  return ToWide(text, codePage, codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0);
}

}  // namespace

std::string PrivateProfile::GetString(const std::string& file, const std::string& section,
                                      const std::string& key, std::size_t bufferSize) {
  const auto path = Widen(file, CP_UTF8);
  const auto wideSection = Widen(section, CP_ACP);
  const auto wideKey = Widen(key, CP_ACP);
  if (bufferSize == 0 || !path || !wideSection || !wideKey) return {};
  const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bufferSize, MAXDWORD));
  std::wstring buffer(size, L'\0');
  const DWORD copied = GetPrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), L"",
                                                buffer.data(), size, path->c_str());
  return Narrow(std::wstring_view(buffer.data(), std::min(copied, size - 1)), CP_ACP);
}

void PrivateProfile::WriteString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& value) {
  const auto path = Widen(file, CP_UTF8);
  const auto wideSection = Widen(section, CP_ACP);
  const auto wideKey = Widen(key, CP_ACP);
  const auto wideValue = Widen(value, CP_ACP);
  if (!path || !wideSection || !wideKey || !wideValue) return;
  WritePrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), wideValue->c_str(),
                             path->c_str());
}

}  // namespace quill::platform
