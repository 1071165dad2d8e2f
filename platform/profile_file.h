#pragma once

#include <cstddef>
#include <string>

namespace quill::platform {

// Access to private INI ("profile") files. File paths are UTF-8; section,
// key and value texts are 8-bit text in the system's ANSI code page.
class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The value of key in section, or "" when the file, section or key is
  // missing. Like a read into a buffer of bufferSize characters, at most
  // bufferSize - 1 characters come back.
  virtual std::string GetString(const std::string& file, const std::string& section,
                                const std::string& key, std::size_t bufferSize) = 0;

  // Sets key in section, creating the file, section or key as needed. True
  // when the file holds the value afterwards (an unchanged value included);
  // false when it could not be written, with the file left as it was.
  virtual bool WriteString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value) = 0;

  // Whether a file (not a folder) stands at the path that this user may read.
  virtual bool FileReadable(const std::string& file) = 0;

  // Creates `to`, and the folder that holds it when that is missing, with
  // the bytes of `from` (none when there is no `from`, or `from` is "").
  // False, with no file made, when `from` exists but cannot be read, `to`
  // exists already, or it cannot be created.
  virtual bool CopyFileBytes(const std::string& from, const std::string& to) = 0;

  // Removes the file; a missing one is no error.
  virtual void RemoveFile(const std::string& file) = 0;
};

}  // namespace quill::platform
