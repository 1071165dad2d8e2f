#pragma once

#include <cstddef>
#include <string>

namespace quill::platform {

// Access to a private INI ("profile") file. The file path is UTF-8; section,
// key and value texts are 8-bit text in the system's ANSI code page.
class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The value of key in section, or "" when the file, section or key is
  // missing. Like a read into a buffer of bufferSize characters, at most
  // bufferSize - 1 characters come back.
  virtual std::string GetString(const std::string& file, const std::string& section,
                                const std::string& key, std::size_t bufferSize) = 0;

  // Sets key in section, creating the file, section or key as needed. A
  // failed write goes unreported and leaves the file as it was.
  virtual void WriteString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
};

}  // namespace quill::platform
