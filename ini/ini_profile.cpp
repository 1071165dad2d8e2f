#include "ini/ini_profile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "ini/file_contents.h"
#include "ini/ini_document.h"
#include "ini/text_encoding.h"
#include "settings/file_rewrite.h"

namespace quill::ini {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> PathOf(const std::string& utf8) {
  try {
    return fs::u8path(utf8);
  } catch (const std::exception&) {
    return std::nullopt;  // not UTF-8: there is no such file
  }
}

// The caller's 8-bit text, ending at a NUL as a C string would.
std::u16string FromCaller(const std::string& text) {
  return ini::FromAnsi(std::string_view(text).substr(0, text.find('\0')));
}

// What a read into a buffer of bufferSize characters returns. One pair of
// matching quotes is dropped; when the closing quote is the one character
// that does not fit, the Windows functions drop the character before it
// instead, and so does this.
std::u16string BufferCopy(std::u16string_view value, std::size_t bufferSize) {
  const bool quoted = value.size() > 1 && (value.front() == u'"' || value.front() == u'\'') &&
                      value.back() == value.front();
  if (quoted) value.remove_prefix(1);
  std::u16string copy(value.substr(0, bufferSize - 1));
  if (quoted && bufferSize >= value.size() && !copy.empty()) copy.pop_back();
  return copy;
}

}  // namespace

std::string IniProfile::GetString(const std::string& file, const std::string& section,
                                  const std::string& key, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  const std::optional<fs::path> path = PathOf(file);
  if (!path) return {};
  const std::optional<std::string> bytes = ReadFileBytes(*path);
  if (!bytes) return {};
  const ini::IniDocument document = ini::IniDocument::Parse(ini::Decode(*bytes).text);
  const ini::IniKey* found = document.Find(FromCaller(section), FromCaller(key));
  if (!found || !found->value) return {};
  return ini::ToAnsi(BufferCopy(*found->value, bufferSize));
}

bool IniProfile::WriteString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& value) {
  const std::optional<fs::path> path = PathOf(file);
  if (!path) return false;
  // A file that exists but cannot be read is left alone rather than replaced.
  const std::optional<std::string> bytes = ReadFileBytes(*path);
  if (!bytes || !settings::RewriteKeepsEveryLine(*bytes)) return false;
  const ini::DecodedText decoded = ini::Decode(*bytes);
  ini::IniDocument document = ini::IniDocument::Parse(decoded.text);
  // An unchanged value leaves the file untouched, byte for byte.
  if (!document.Set(FromCaller(section), FromCaller(key), FromCaller(value))) return true;
  return ReplaceFileBytes(*path, ini::Encode(document.Serialize(), decoded.encoding));
}

bool IniProfile::FileReadable(const std::string& file) {
  const std::optional<fs::path> path = PathOf(file);
  std::error_code error;
  return path && fs::is_regular_file(*path, error) &&
         std::ifstream(*path, std::ios::binary).is_open();
}

bool IniProfile::CopyFileBytes(const std::string& from, const std::string& to) {
  const std::optional<fs::path> source = PathOf(from);
  const std::optional<fs::path> target = PathOf(to);
  if ((!from.empty() && !source) || !target) return false;
  const std::optional<std::string> bytes = from.empty() ? std::string() : ReadFileBytes(*source);
  return bytes && CreateFileBytes(*target, *bytes);
}

void IniProfile::RemoveFile(const std::string& file) {
  const std::optional<fs::path> path = PathOf(file);
  std::error_code ignored;
  if (path && !fs::is_directory(*path, ignored)) fs::remove(*path, ignored);
}

}  // namespace quill::ini
