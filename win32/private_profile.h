#pragma once

#include <cstddef>
#include <string>

#include "platform/profile_file.h"

namespace quill::win32 {

// Private profile files through kernel32. The path goes over as UTF-16, so a
// folder named outside the ANSI code page works; section, key and value
// texts are converted from and to the ANSI code page on each call. A write
// leaves alone a file that kernel32's rewrite would cut short.
class PrivateProfile : public platform::ProfileFile {
 public:
  std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                        std::size_t bufferSize) override;
  bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool FileReadable(const std::string& file) override;
  bool CopyFileBytes(const std::string& from, const std::string& to) override;
  void RemoveFile(const std::string& file) override;
};

}  // namespace quill::win32
