#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quill::platform {

// Where an administrator's values are read from: the machine's, which beat
// the user's.
enum class PolicyScope { Machine, User };

// The values an administrator sets for the program (Group Policy), by name.
// A value that is missing, or of another type than asked for, is nothing.
class Policy {
 public:
  virtual ~Policy() = default;
  // A 32-bit number (REG_DWORD).
  virtual std::optional<std::uint32_t> Number(PolicyScope scope, const std::string& name) = 0;
  // A text (REG_SZ), UTF-8. A text longer than maxLength characters is
  // nothing: no value the program reads is that long.
  virtual std::optional<std::string> Text(PolicyScope scope, const std::string& name,
                                          std::size_t maxLength) = 0;
};

}  // namespace quill::platform
