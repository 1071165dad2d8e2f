#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/policy.h"

namespace quill::win32 {

// An administrator's values under HKLM and HKCU\<key> (the 64-bit view on
// 64-bit Windows, where Group Policy writes them, whichever build reads).
class RegistryPolicy : public platform::Policy {
 public:
  // key: UTF-8, below the hive; the program's own unless a test names another.
  explicit RegistryPolicy(const std::string& key);

  std::optional<std::uint32_t> Number(platform::PolicyScope scope,
                                      const std::string& name) override;
  std::optional<std::string> Text(platform::PolicyScope scope, const std::string& name,
                                  std::size_t maxLength) override;

 private:
  std::wstring key_;
};

}  // namespace quill::win32
