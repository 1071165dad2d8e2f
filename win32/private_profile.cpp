#include "win32/private_profile.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "settings/file_rewrite.h"
#include "win32/wide_text.h"

namespace quill::win32 {

namespace {

// A path must be valid UTF-8; ANSI text converts as the code page maps it.
std::optional<std::wstring> ProfileWide(const std::string& text, UINT codePage) {
  return ToWide(text, codePage, codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0);
}

// The file's bytes: empty when there is no file, nullopt when it exists but
// cannot be read (a folder, a lock).
std::optional<std::string> ReadBytes(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  BOOL ok = FALSE;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &read, nullptr)) && read > 0) {
    bytes.append(chunk, read);
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

}  // namespace

std::string PrivateProfile::GetString(const std::string& file, const std::string& section,
                                      const std::string& key, std::size_t bufferSize) {
  const auto path = ProfileWide(file, CP_UTF8);
  const auto wideSection = ProfileWide(section, CP_ACP);
  const auto wideKey = ProfileWide(key, CP_ACP);
  if (bufferSize == 0 || !path || !wideSection || !wideKey) return {};
  const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bufferSize, MAXDWORD));
  std::wstring buffer(size, L'\0');
  const DWORD copied = GetPrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), L"",
                                                buffer.data(), size, path->c_str());
  return Narrow(std::wstring_view(buffer.data(), std::min(copied, size - 1)), CP_ACP);
}

void PrivateProfile::WriteString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& value) {
  const auto path = ProfileWide(file, CP_UTF8);
  const auto wideSection = ProfileWide(section, CP_ACP);
  const auto wideKey = ProfileWide(key, CP_ACP);
  const auto wideValue = ProfileWide(value, CP_ACP);
  if (!path || !wideSection || !wideKey || !wideValue) return;
  const std::optional<std::string> bytes = ReadBytes(*path);
  if (!bytes || !settings::RewriteKeepsEveryLine(*bytes)) return;
  WritePrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), wideValue->c_str(),
                             path->c_str());
}

}  // namespace quill::win32
