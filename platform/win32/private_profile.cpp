#include "platform/win32/private_profile.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace quill::platform {

namespace {

// text in codePage as UTF-16, or nullopt when it does not convert. A path
// must be valid UTF-8; ANSI text converts as the code page maps it. Embedded
// NULs are kept, and the API then stops at the first, as with a C string.
std::optional<std::wstring> Widen(const std::string& text, UINT codePage) {
  if (text.empty()) return std::wstring();
  const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), size);
  return wide;
}

std::string ToAnsi(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), size, nullptr, nullptr);
  return ansi;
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
  return ToAnsi(buffer.data(), static_cast<int>(std::min(copied, size - 1)));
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
