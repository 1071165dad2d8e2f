#include "settings/settings_policy.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "settings/settings_store.h"

namespace quill::settings {

namespace {

enum class PolicyKind { Number, Text };

// A setting an administrator may lock: a value of the key's own name, a
// number within [lowest, highest] or a text that apply takes.
struct PolicyValue {
  const char* key;
  PolicyKind kind;
  std::uint32_t lowest;
  std::uint32_t highest;
  // Sets the setting from the value; false for a text it does not take.
  bool (*apply)(Settings& settings, std::uint32_t number, std::string_view text);
};

// The longest text a value may hold; "Primary" is the longest taken.
constexpr std::size_t kLongestText = 32;

// One row per setting an administrator may lock. PWProtected may only be
// turned off: the saver's own password is no lock an administrator can rely
// on, so a policy cannot force it on (Windows' own lock is for that).
constexpr PolicyValue kPolicyValues[] = {
    {kNumFishKey, PolicyKind::Number, 0, 5,
     [](Settings& s, std::uint32_t n, std::string_view) {
       s.NumFish = static_cast<std::int16_t>(n);
       return true;
     }},
    {kFishSpeedKey, PolicyKind::Number, 1, 10,
     [](Settings& s, std::uint32_t n, std::string_view) {
       s.FishSpeed = static_cast<std::int16_t>(n);
       return true;
     }},
    {kMonitorsKey, PolicyKind::Text, 0, 0,
     [](Settings& s, std::uint32_t, std::string_view text) {
       const std::optional<MonitorMode> mode = KnownMonitors(text);
       if (mode) s.Monitors = *mode;
       return mode.has_value();
     }},
    {kPWProtectedKey, PolicyKind::Number, 0, 0,
     [](Settings& s, std::uint32_t, std::string_view) {
       s.PWProtected = false;
       return true;
     }},
    {kShowClockKey, PolicyKind::Number, 0, 1,
     [](Settings& s, std::uint32_t n, std::string_view) {
       s.ShowClock = n != 0;
       return true;
     }},
};

// Whether the value in this scope is present and taken.
bool ApplyFrom(platform::Policy& policy, platform::PolicyScope scope, const PolicyValue& value,
               Settings& settings) {
  if (value.kind == PolicyKind::Number) {
    const std::optional<std::uint32_t> number = policy.Number(scope, value.key);
    if (!number || *number < value.lowest || *number > value.highest) return false;
    return value.apply(settings, *number, {});
  }
  const std::optional<std::string> text = policy.Text(scope, value.key, kLongestText);
  return text && value.apply(settings, 0, *text);
}

}  // namespace

void ApplyPolicy(platform::Policy& policy, Settings& settings) {
  settings.Locked.clear();
  for (const PolicyValue& value : kPolicyValues) {
    if (ApplyFrom(policy, platform::PolicyScope::Machine, value, settings) ||
        ApplyFrom(policy, platform::PolicyScope::User, value, settings)) {
      settings.Locked.emplace_back(value.key);
    }
  }
}

bool IsLocked(const Settings& settings, std::string_view key) {
  return std::find(settings.Locked.begin(), settings.Locked.end(), key) != settings.Locked.end();
}

}  // namespace quill::settings
