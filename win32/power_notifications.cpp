#include "win32/power_notifications.h"

#include <array>
#include <cstring>

namespace quill::win32 {

namespace {

struct FollowedSetting {
  GUID guid;
  platform::PowerSetting setting;
};

// Not every SDK names the last two.
constexpr std::array<FollowedSetting, 3> kFollowed{{
    {{0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}},
     platform::PowerSetting::ConsoleDisplay},  // GUID_CONSOLE_DISPLAY_STATE
    {{0xE00958C0, 0xC213, 0x4ACE, {0xAC, 0x77, 0xFE, 0xCC, 0xED, 0x2E, 0xEE, 0xA5}},
     platform::PowerSetting::PowerSaving},  // GUID_POWER_SAVING_STATUS
    {{0x550E8400, 0xE29B, 0x41D4, {0xA7, 0x16, 0x44, 0x66, 0x55, 0x44, 0x00, 0x00}},
     platform::PowerSetting::EnergySaver},  // GUID_ENERGY_SAVER_STATUS
}};

}  // namespace

PowerNotifications::Calls PowerNotifications::SystemCalls() {
  // Windows before Vista has neither; the saver runs there without them. The
  // run-time lookup may go once the saver runs on nothing older than Vista.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return {};
  return {reinterpret_cast<RegisterCall>(
              reinterpret_cast<void*>(GetProcAddress(user32, "RegisterPowerSettingNotification"))),
          reinterpret_cast<UnregisterCall>(reinterpret_cast<void*>(
              GetProcAddress(user32, "UnregisterPowerSettingNotification")))};
}

PowerNotifications::PowerNotifications(HWND window, Calls calls) : calls_(calls) {
  if (window == nullptr || calls_.registerSetting == nullptr ||
      calls_.unregisterSetting == nullptr) {
    return;
  }
  for (const FollowedSetting& followed : kFollowed) {
    if (HPOWERNOTIFY handle =
            calls_.registerSetting(window, &followed.guid, DEVICE_NOTIFY_WINDOW_HANDLE)) {
      registered_.push_back(handle);
    }
  }
}

PowerNotifications::~PowerNotifications() {
  for (HPOWERNOTIFY handle : registered_) calls_.unregisterSetting(handle);
}

const GUID* PowerSettingGuid(platform::PowerSetting setting) {
  for (const FollowedSetting& followed : kFollowed) {
    if (followed.setting == setting) return &followed.guid;
  }
  return nullptr;
}

platform::PowerBroadcast ReadPowerBroadcast(WPARAM wParam, LPARAM lParam) {
  platform::PowerBroadcast broadcast;
  broadcast.event = static_cast<std::uint32_t>(wParam);
  if (wParam != PBT_POWERSETTINGCHANGE || lParam == 0) return broadcast;
  const auto* data = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
  for (const FollowedSetting& followed : kFollowed) {
    if (IsEqualGUID(data->PowerSetting, followed.guid)) broadcast.setting = followed.setting;
  }
  if (data->DataLength >= sizeof(DWORD)) {
    DWORD value = 0;
    std::memcpy(&value, data->Data, sizeof value);  // Data is bytes, not aligned for a DWORD
    broadcast.value = value;
  }
  return broadcast;
}

}  // namespace quill::win32
