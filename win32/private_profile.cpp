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

// A new file of these bytes; false, with no file left, when it exists
// already or cannot be written whole.
bool CreateWithBytes(const std::wstring& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool done = true;
  for (std::size_t at = 0; done && at < bytes.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 20));
    DWORD written = 0;
    done = WriteFile(file, bytes.data() + at, chunk, &written, nullptr) && written == chunk;
    at += written;
  }
  done = CloseHandle(file) && done;
  if (!done) DeleteFileW(path.c_str());
  return done;
}

// The folder part of a path, without its last separator.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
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

bool PrivateProfile::WriteString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& value) {
  const auto path = ProfileWide(file, CP_UTF8);
  const auto wideSection = ProfileWide(section, CP_ACP);
  const auto wideKey = ProfileWide(key, CP_ACP);
  const auto wideValue = ProfileWide(value, CP_ACP);
  if (!path || !wideSection || !wideKey || !wideValue) return false;
  const std::optional<std::string> bytes = ReadBytes(*path);
  if (!bytes || !settings::RewriteKeepsEveryLine(*bytes)) return false;
  return WritePrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), wideValue->c_str(),
                                    path->c_str()) != FALSE;
}

bool PrivateProfile::FileReadable(const std::string& file) {
  const auto path = ProfileWide(file, CP_UTF8);
  if (!path) return false;
  const DWORD attributes = GetFileAttributesW(path->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  const HANDLE opened = CreateFileW(path->c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  CloseHandle(opened);
  return true;
}

bool PrivateProfile::CopyFileBytes(const std::string& from, const std::string& to) {
  const auto source = ProfileWide(from, CP_UTF8);
  const auto target = ProfileWide(to, CP_UTF8);
  if ((!from.empty() && !source) || !target) return false;
  // The bytes alone: CopyFileW would carry over a read-only attribute too.
  const std::optional<std::string> bytes = from.empty() ? std::string() : ReadBytes(*source);
  if (!bytes) return false;
  const std::wstring folder = FolderOf(*target);
  if (!folder.empty()) CreateDirectoryW(folder.c_str(), nullptr);
  return CreateWithBytes(*target, *bytes);
}

void PrivateProfile::RemoveFile(const std::string& file) {
  if (const auto path = ProfileWide(file, CP_UTF8)) DeleteFileW(path->c_str());
}

}  // namespace quill::win32
