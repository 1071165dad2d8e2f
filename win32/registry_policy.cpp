#include "win32/registry_policy.h"

#include <windows.h>

#include <vector>

#include "win32/wide_text.h"

namespace quill::win32 {

namespace {

HKEY Hive(platform::PolicyScope scope) {
  return scope == platform::PolicyScope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// The key opened for reading, closed when it goes; null when it is missing.
class OpenKey {
 public:
  OpenKey(platform::PolicyScope scope, const std::wstring& path) {
    if (RegOpenKeyExW(Hive(scope), path.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key_) !=
        ERROR_SUCCESS) {
      key_ = nullptr;
    }
  }
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::wstring WideName(const std::string& name) {
  return ToWide(name, CP_UTF8).value_or(std::wstring());
}

}  // namespace

RegistryPolicy::RegistryPolicy(const std::string& key)
    : key_(ToWide(key, CP_UTF8).value_or(std::wstring())) {}

std::optional<std::uint32_t> RegistryPolicy::Number(platform::PolicyScope scope,
                                                    const std::string& name) {
  const OpenKey key(scope, key_);
  if (key.get() == nullptr) return std::nullopt;
  DWORD value = 0;
  DWORD size = sizeof value;
  // RRF_RT_REG_DWORD refuses any other type with ERROR_UNSUPPORTED_TYPE.
  if (RegGetValueW(key.get(), nullptr, WideName(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> RegistryPolicy::Text(platform::PolicyScope scope,
                                                const std::string& name, std::size_t maxLength) {
  const OpenKey key(scope, key_);
  if (key.get() == nullptr) return std::nullopt;
  // Room for one character more than taken, and the terminator RegGetValueW adds.
  std::vector<wchar_t> buffer(maxLength + 2);
  DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  // A longer text fails with ERROR_MORE_DATA; another type with ERROR_UNSUPPORTED_TYPE.
  if (RegGetValueW(key.get(), nullptr, WideName(name).c_str(), RRF_RT_REG_SZ, nullptr,
                   buffer.data(), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring text(buffer.data());
  if (text.size() > maxLength) return std::nullopt;
  return Narrow(text, CP_UTF8);
}

}  // namespace quill::win32
