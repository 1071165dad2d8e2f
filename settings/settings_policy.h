#pragma once

#include <string_view>

#include "platform/policy.h"
#include "settings/settings.h"

namespace quill::settings {

// The registry key, under HKLM and HKCU, that holds an administrator's values.
inline constexpr char kPolicyKey[] = "Software\\Policies\\Quillmere";

// Sets every setting that a policy value holds, over what the settings file
// said, and lists its key in settings.Locked. The machine's value beats the
// user's; one out of range or of the wrong type counts as absent.
void ApplyPolicy(platform::Policy& policy, Settings& settings);

// Whether an administrator's policy holds key.
bool IsLocked(const Settings& settings, std::string_view key);

}  // namespace quill::settings
