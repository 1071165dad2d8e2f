#pragma once

#include <cstdint>

namespace quill::platform {

// The Win32 numbers that the portable logic speaks: window messages, system
// commands, hot-key modifiers, virtual keys, system-parameter actions and
// power events and states, so that none is written out as a bare number.
// The Win32 adapter checks each against <windows.h> (win32/numbers_check.cpp).

inline constexpr std::uint32_t kWmSysCommand = 0x0112;
inline constexpr std::uint32_t kWmHotKey = 0x0312;

inline constexpr std::uint32_t kScTaskList = 0xF130;
inline constexpr std::uint32_t kScScreenSave = 0xF140;

inline constexpr unsigned kModAlt = 0x0001;
inline constexpr unsigned kModControl = 0x0002;

inline constexpr int kVkTab = 0x09;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkLWin = 0x5B;
inline constexpr int kVkRWin = 0x5C;

inline constexpr unsigned kSpiScreenSaverRunning = 97;

// WM_POWERBROADCAST's events.
inline constexpr std::uint32_t kPbtApmSuspend = 0x0004;
inline constexpr std::uint32_t kPbtApmResumeSuspend = 0x0007;
inline constexpr std::uint32_t kPbtApmResumeAutomatic = 0x0012;
inline constexpr std::uint32_t kPbtPowerSettingChange = 0x8013;

// The display's states (MONITOR_DISPLAY_STATE).
inline constexpr std::uint32_t kPowerMonitorOff = 0;
inline constexpr std::uint32_t kPowerMonitorOn = 1;
inline constexpr std::uint32_t kPowerMonitorDim = 2;

}  // namespace quill::platform
