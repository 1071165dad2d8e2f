// Not a test: tells the saver's windows of a change of the system's power, as
// the system would (Wine never does), for tools/bench/power_states.py.
// Usage: QuillmerePowerSignal.exe STATE, STATE one of display-off, display-on,
// display-dimmed, battery-saver-on, battery-saver-off, suspend, resume.
// Only the benchmark build hears it (win32/bench_power.h). It ends 0 once
// some saver window took it, 1 when none is there, 2 for an unknown STATE.
#include <cstdio>
#include <cwchar>

#include "platform/win32_numbers.h"
#include "win32/bench_power.h"
#include "win32/power_notifications.h"

namespace {

using namespace quill;

struct Signal {
  const wchar_t* name;
  DWORD event;
  platform::PowerSetting setting;
  DWORD value;
};

const Signal kSignals[] = {
    {L"display-off", PBT_POWERSETTINGCHANGE, platform::PowerSetting::ConsoleDisplay,
     platform::kPowerMonitorOff},
    {L"display-on", PBT_POWERSETTINGCHANGE, platform::PowerSetting::ConsoleDisplay,
     platform::kPowerMonitorOn},
    {L"display-dimmed", PBT_POWERSETTINGCHANGE, platform::PowerSetting::ConsoleDisplay,
     platform::kPowerMonitorDim},
    {L"battery-saver-on", PBT_POWERSETTINGCHANGE, platform::PowerSetting::PowerSaving, 1},
    {L"battery-saver-off", PBT_POWERSETTINGCHANGE, platform::PowerSetting::PowerSaving, 0},
    {L"suspend", PBT_APMSUSPEND, platform::PowerSetting::Other, 0},
    {L"resume", PBT_APMRESUMEAUTOMATIC, platform::PowerSetting::Other, 0},
};

int g_reached = 0;

BOOL CALLBACK SendTo(HWND window, LPARAM data) {
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) > 0 && std::wcscmp(name, L"QuillmereSaverWindow") == 0) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, WM_COPYDATA, 0, data, SMTO_ABORTIFHUNG, 2000, &answer) != 0) {
      ++g_reached;
    }
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  for (const Signal& signal : kSignals) {
    if (std::wcscmp(signal.name, argv[1]) != 0) continue;
    win32::benchpower::Message message{signal.event, GUID{}, signal.value};
    if (const GUID* guid = win32::PowerSettingGuid(signal.setting)) message.setting = *guid;
    COPYDATASTRUCT data{win32::benchpower::kCopyDataKind, sizeof message, &message};
    EnumWindows(&SendTo, reinterpret_cast<LPARAM>(&data));
    std::printf("%ls: %d window(s)\n", argv[1], g_reached);
    return g_reached > 0 ? 0 : 1;
  }
  return 2;
}
