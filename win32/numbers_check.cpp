// The portable logic's names for Win32 numbers are the system's own.
#include <windows.h>

#include "platform/win32_numbers.h"

namespace quill::platform {

static_assert(kWmSysCommand == WM_SYSCOMMAND);
static_assert(kWmHotKey == WM_HOTKEY);
static_assert(kScTaskList == SC_TASKLIST);
static_assert(kScScreenSave == SC_SCREENSAVE);
static_assert(kModAlt == MOD_ALT);
static_assert(kModControl == MOD_CONTROL);
static_assert(kVkTab == VK_TAB);
static_assert(kVkReturn == VK_RETURN);
static_assert(kVkEscape == VK_ESCAPE);
static_assert(kVkSpace == VK_SPACE);
static_assert(kVkLWin == VK_LWIN);
static_assert(kVkRWin == VK_RWIN);
static_assert(kSpiScreenSaverRunning == SPI_SCREENSAVERRUNNING);

}  // namespace quill::platform
