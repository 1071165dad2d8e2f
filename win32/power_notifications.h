#pragma once

#include <vector>

#include "platform/power.h"
#include "win32/windows_api.h"

namespace quill::win32 {

// The power settings a window hears of for as long as it keeps this: the
// display's state, battery saver and Windows 11's energy saver. The calls
// are looked up at run time: a system without them, or one that refuses a
// setting (energy saver before Windows 11), sends nothing of it, and the
// saver swims on as it would without.
class PowerNotifications {
 public:
  using RegisterCall = HPOWERNOTIFY(WINAPI*)(HANDLE, LPCGUID, DWORD);
  using UnregisterCall = BOOL(WINAPI*)(HPOWERNOTIFY);
  struct Calls {
    RegisterCall registerSetting = nullptr;
    UnregisterCall unregisterSetting = nullptr;
  };
  // user32's, where it has them.
  static Calls SystemCalls();

  explicit PowerNotifications(HWND window, Calls calls = SystemCalls());
  // Unregisters every setting it registered.
  ~PowerNotifications();
  PowerNotifications(const PowerNotifications&) = delete;
  PowerNotifications& operator=(const PowerNotifications&) = delete;

 private:
  Calls calls_;
  std::vector<HPOWERNOTIFY> registered_;
};

// The setting's GUID; nullptr for Other.
const GUID* PowerSettingGuid(platform::PowerSetting setting);

// What a WM_POWERBROADCAST says. The data of a setting's change gives a
// value only when it holds a whole DWORD.
platform::PowerBroadcast ReadPowerBroadcast(WPARAM wParam, LPARAM lParam);

}  // namespace quill::win32
