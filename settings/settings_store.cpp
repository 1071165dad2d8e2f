#include "settings/settings_store.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/saver_view.h"

namespace quill::settings {

namespace {

// A number setting and the range its consumers rely on: six fish slots, and
// a positive timer interval (so a stored speed of 0 loads as 1). Only a
// hand-edited file holds values outside it.
struct NumberSetting {
  const char* key;
  std::int16_t Settings::*value;
  std::int16_t lowest;
  std::int16_t highest;
};

constexpr NumberSetting kFishSpeed{kFishSpeedKey, &Settings::FishSpeed, 1, 10};
constexpr NumberSetting kNumFish{kNumFishKey, &Settings::NumFish, 0, platform::kFishSlots - 1};

// Decimal digits with an optional sign and blanks around them; anything
// else, or a value beyond 16 bits, does not convert.
std::optional<std::int16_t> ToInt16(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus sign but not a plus.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int16_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

void LoadNumber(platform::ProfileFile& profile, Settings& settings, const NumberSetting& setting) {
  std::int16_t& value = settings.*setting.value;
  if (const auto number = ToInt16(ReadSetting(profile, settings.IniFile, kSection, setting.key))) {
    value = *number;
  }
  value = std::clamp(value, setting.lowest, setting.highest);
}

// Each mode beside its stored text, Each first: what anything else reads as.
struct MonitorsName {
  MonitorMode mode;
  std::string_view text;
};
constexpr MonitorsName kMonitorsNames[] = {
    {MonitorMode::Each, "Each"}, {MonitorMode::Span, "Span"}, {MonitorMode::Primary, "Primary"}};

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool SplitsLines(std::string_view text) {
  constexpr std::string_view kBreaks("\r\n\0", 3);
  return text.find_first_of(kBreaks) != std::string_view::npos;
}

// Only the exact text "True" turns a flag on: any other letter case, or a
// damaged value, leaves it off.
bool ReadFlag(platform::ProfileFile& profile, const std::string& file, const char* key) {
  return ReadSetting(profile, file, kSection, key) == "True";
}

}  // namespace

std::string_view MonitorsText(MonitorMode mode) {
  for (const MonitorsName& name : kMonitorsNames) {
    if (name.mode == mode) return name.text;
  }
  return kMonitorsNames[0].text;
}

MonitorMode MonitorsFromText(std::string_view text) {
  return KnownMonitors(text).value_or(kMonitorsNames[0].mode);
}

std::optional<MonitorMode> KnownMonitors(std::string_view text) {
  for (const MonitorsName& name : kMonitorsNames) {
    if (SameLetters(name.text, text)) return name.mode;
  }
  return std::nullopt;
}

std::string ReadSetting(platform::ProfileFile& profile, const std::string& file,
                        const std::string& section, const std::string& key) {
  return profile.GetString(file, section, key, kReadBufferSize);
}

bool WriteSetting(platform::ProfileFile& profile, const std::string& file,
                  const std::string& section, const std::string& key, const std::string& value) {
  if (SplitsLines(section) || SplitsLines(key) || SplitsLines(value)) return false;
  return profile.WriteString(file, section, key, value);
}

void LoadSettings(platform::ProfileFile& profile, Settings& settings) {
  settings.PWProtected = ReadFlag(profile, settings.IniFile, kPWProtectedKey);
  settings.Password = ReadSetting(profile, settings.IniFile, kSection, kPasswordKey);
  LoadNumber(profile, settings, kFishSpeed);
  LoadNumber(profile, settings, kNumFish);
  settings.Monitors =
      MonitorsFromText(ReadSetting(profile, settings.IniFile, kSection, kMonitorsKey));
  settings.ShowClock = ReadFlag(profile, settings.IniFile, kShowClockKey);
}

}  // namespace quill::settings
