#include "app/system_lock.h"

#include <array>

#include "app/mode.h"
#include "platform/dword_halves.h"
#include "platform/win32_numbers.h"

namespace quill::app {

namespace {

constexpr int kTrue = -1;
constexpr int kFalse = 0;
constexpr std::uint16_t kWindows95Family = 0x8000;  // bit 15 of the version's high half

struct HotKey {
  unsigned modifiers;
  unsigned virtualKey;
  int id;
};

// Held, not acted on: holding them keeps them from switching tasks. Alt+Tab first.
constexpr std::array<HotKey, 2> kHotKeys{{
    {platform::kModAlt, platform::kVkTab, -24567},     // low 16 bits 0xA009
    {platform::kModAlt, platform::kVkEscape, -24549},  // low 16 bits 0xA01B
}};

}  // namespace

void SystemLock::LockSystem(platform::SaverWindow& saverWindow) {
  const bool windows95 = (platform::SplitDword(system_.GetVersion()).high & kWindows95Family) != 0;
  if (windows95) {
    system_.SystemParametersInfoA(platform::kSpiScreenSaverRunning, kTrue);
    saverWindow.SetHookEnabled(platform::Hook::WinHook1, false);
    saverWindow.SetHookEnabled(platform::Hook::WinHook2, false);
  } else {
    saverWindow.SetHookEnabled(platform::Hook::WinHook1, true);
    for (const HotKey& key : kHotKeys) {
      system_.RegisterHotKey(saverWindow.Handle(), key.id, key.modifiers, key.virtualKey);
    }
    // Current NT systems never let a hot key hold Alt+Tab; a low-level guard does.
    system_.SetTaskSwitchGuard(true);
  }

  // From any display count to exactly -1.
  system_.ShowCursor(false);
  while (system_.ShowCursor(false) >= -1) {
  }
  while (system_.ShowCursor(true) < -1) {
  }

  if (ModeFromCommandLine(system_.CommandLine()) == Mode::ChangePassword) {
    RestoreSystem();
    saverWindow.Unload();
    forms_.ShowModal(platform::Form::ChangePassword);
    system_.EndProgram();
  }
}

void SystemLock::RestoreSystem() {
  system_.SystemParametersInfoA(platform::kSpiScreenSaverRunning, kFalse);
  system_.SetTaskSwitchGuard(false);
  UnhideCursor();
}

void SystemLock::HideCursor() {
  while (system_.ShowCursor(false) >= 0) {
  }
}

void SystemLock::UnhideCursor() {
  while (system_.ShowCursor(true) < 0) {
  }
}

}  // namespace quill::app
