#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::settings {

// How the saver uses several monitors: a tank of its own on each, one tank
// spanning them all, or fish on the primary alone.
enum class MonitorMode { Each, Span, Primary };

// The process-wide values the start-up loads once from the settings file.
struct Settings {
  std::string IniFile;  // UTF-8 path of the settings file in use
  bool PWProtected = false;
  std::string Password;        // stored password form, ANSI text
  std::int16_t FishSpeed = 0;  // 1 fastest .. 10 slowest
  std::int16_t NumFish = 0;    // highest fish slot in use, from 0
  std::string UserIniFile;     // the user's own settings file; "" when the system names no folder
  MonitorMode Monitors = MonitorMode::Each;
  bool ShowClock = false;  // the time and date on the water
  // The keys an administrator's policy holds: the dialog greys them and writes none.
  std::vector<std::string> Locked{};
};

}  // namespace quill::settings
