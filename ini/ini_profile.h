#pragma once

#include <cstddef>
#include <string>

#include "platform/profile_file.h"

namespace quill::ini {

// Private profile files in portable C++, read and written as the Windows
// private-profile functions do (Wine's kernel32 is the reference). Every call
// reads the file afresh; a write replaces it as a whole.
class IniProfile : public platform::ProfileFile {
 public:
  std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                        std::size_t bufferSize) override;
  bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool FileReadable(const std::string& file) override;
  bool CopyFileBytes(const std::string& from, const std::string& to) override;
  void RemoveFile(const std::string& file) override;
};

}  // namespace quill::ini
