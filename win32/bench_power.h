#pragma once

#include <cstring>
#include <optional>

#include "win32/windows_api.h"

// Benchmark builds only: the system's power notifications, which Wine never
// sends, handed to the saver's windows by QuillmerePowerSignal (tools/bench/)
// in a WM_COPYDATA, which carries its data across processes.
namespace quill::win32::benchpower {

inline constexpr ULONG_PTR kCopyDataKind = 0x51505752;  // "QPWR"

struct Message {
  DWORD event;  // a PBT_ number
  GUID setting;
  DWORD value;
};

// A POWERBROADCAST_SETTING whose data is one DWORD.
struct Setting {
  GUID PowerSetting;
  DWORD DataLength;
  DWORD Data;
};

inline std::optional<Message> Read(LPARAM lParam) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (data == nullptr || data->dwData != kCopyDataKind || data->cbData != sizeof(Message) ||
      data->lpData == nullptr) {
    return std::nullopt;
  }
  Message message{};
  std::memcpy(&message, data->lpData, sizeof message);
  return message;
}

inline Setting SettingOf(const Message& message) {
  return {message.setting, sizeof(DWORD), message.value};
}

}  // namespace quill::win32::benchpower
