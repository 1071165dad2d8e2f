#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_file.h"
#include "settings/settings.h"

namespace quill::settings {

inline constexpr char kSection[] = "Quillmere";
inline constexpr char kNumFishKey[] = "NumFish";
inline constexpr char kFishSpeedKey[] = "FishSpeed";
inline constexpr char kPWProtectedKey[] = "PWProtected";
inline constexpr char kPasswordKey[] = "Password";
inline constexpr char kMonitorsKey[] = "Monitors";
inline constexpr char kShowClockKey[] = "ShowClock";

// Values are read into a buffer of this many characters, so at most 127 come back.
inline constexpr std::size_t kReadBufferSize = 128;

// The value of key in section of file, or "" when any of them is missing.
std::string ReadSetting(platform::ProfileFile& profile, const std::string& file,
                        const std::string& section, const std::string& key);

// Sets key in section of file; false when the file could not take it. A
// text holding a line break or NUL is not written at all: it would split
// into lines of its own.
bool WriteSetting(platform::ProfileFile& profile, const std::string& file,
                  const std::string& section, const std::string& key, const std::string& value);

// The text Monitors is stored as: "Each", "Span" or "Primary".
std::string_view MonitorsText(MonitorMode mode);
// Any letter case; a missing, empty or unknown text is Each.
MonitorMode MonitorsFromText(std::string_view text);
// The same, but nothing for a text that names no mode.
std::optional<MonitorMode> KnownMonitors(std::string_view text);

// The start-up load from settings.IniFile: PWProtected, Password, FishSpeed,
// NumFish, Monitors and ShowClock, in that order; a flag is on only when it
// reads exactly "True". A number that does not convert leaves
// its value as it was; both numbers end up within the ranges the saver can use.
void LoadSettings(platform::ProfileFile& profile, Settings& settings);

}  // namespace quill::settings
