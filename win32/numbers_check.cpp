// The portable logic's names for Win32 numbers are the system's own.
#include <windows.h>

#include "platform/win32_numbers.h"

namespace quill::win32 {

// Checked while compiling, so a differing number stops the build and nothing is left to run. A
// constant added to the portable header is covered only once it has a line here.
static_assert(platform::kWmSysCommand == WM_SYSCOMMAND);
static_assert(platform::kWmHotKey == WM_HOTKEY);
static_assert(platform::kScTaskList == SC_TASKLIST);
static_assert(platform::kScScreenSave == SC_SCREENSAVE);
// These are the modifier flags a hot key is registered with, not virtual-key codes like those
// below.
static_assert(platform::kModAlt == MOD_ALT);
static_assert(platform::kModControl == MOD_CONTROL);
static_assert(platform::kVkTab == VK_TAB);
static_assert(platform::kVkReturn == VK_RETURN);
static_assert(platform::kVkEscape == VK_ESCAPE);
static_assert(platform::kVkSpace == VK_SPACE);
static_assert(platform::kVkLWin == VK_LWIN);
static_assert(platform::kVkRWin == VK_RWIN);
static_assert(platform::kSpiScreenSaverRunning == SPI_SCREENSAVERRUNNING);
static_assert(platform::kPbtApmSuspend == PBT_APMSUSPEND);
static_assert(platform::kPbtApmResumeSuspend == PBT_APMRESUMESUSPEND);
static_assert(platform::kPbtApmResumeAutomatic == PBT_APMRESUMEAUTOMATIC);
static_assert(platform::kPbtPowerSettingChange == PBT_POWERSETTINGCHANGE);
// The system declares these three as enumerators, not macros, so the preprocessor could not
// compare them.
static_assert(platform::kPowerMonitorOff == PowerMonitorOff);
static_assert(platform::kPowerMonitorOn == PowerMonitorOn);
static_assert(platform::kPowerMonitorDim == PowerMonitorDim);

}  // namespace quill::win32
