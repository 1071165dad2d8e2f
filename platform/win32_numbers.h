#pragma once

#include <cstdint>

namespace quill::platform {

// The Win32 numbers that the portable logic speaks: window messages, system
// commands, hot-key modifiers, virtual keys and system-parameter actions, so
// that none is written out as a bare number. The Win32 adapter checks each
// against <windows.h> (win32/numbers_check.cpp).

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

}  // namespace quill::platform
