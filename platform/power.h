#pragma once

#include <cstdint>
#include <optional>

namespace quill::platform {

// The system's power settings the saver follows, as a notification names them.
enum class PowerSetting {
  Other,           // none, or one the saver does not follow
  ConsoleDisplay,  // the display: off, on or dimmed
  PowerSaving,     // battery saver: on or off
  EnergySaver,     // Windows 11's energy saver: off, standard or high savings
};

// One power notification as the saver hears it: the event (a PBT_ number)
// and, for a change of a setting, which one and its value, when the data
// holds one.
struct PowerBroadcast {
  std::uint32_t event = 0;
  PowerSetting setting = PowerSetting::Other;
  std::optional<std::uint32_t> value;
};

}  // namespace quill::platform
