#include "win32/monitors.h"

#include "win32/win32_screen.h"

namespace quill::win32 {

namespace {

constexpr int kMonitorDpiEffective = 0;  // MDT_EFFECTIVE_DPI

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Each monitor's own DPI where the system knows it (Windows 8.1 on); the
// system DPI elsewhere. Looked up at run time, so older systems still start.
GetDpiForMonitorFunction DpiForMonitor() {
  static const auto function = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    FARPROC found = shcore != nullptr ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr;
    return reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(found));
  }();
  return function;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  auto& monitors = *reinterpret_cast<std::vector<MonitorArea>*>(found);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  Win32Screen system;
  MonitorArea area{info.rcMonitor, system.TwipsPerPixelX(), system.TwipsPerPixelY()};
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (auto dpiFor = DpiForMonitor();
      dpiFor != nullptr && SUCCEEDED(dpiFor(monitor, kMonitorDpiEffective, &dpiX, &dpiY)) &&
      dpiX > 0 && dpiY > 0) {
    area.twipsPerPixelX = platform::kTwipsPerInch / dpiX;
    area.twipsPerPixelY = platform::kTwipsPerInch / dpiY;
  }
  const auto at = (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? monitors.begin() : monitors.end();
  monitors.insert(at, area);
  return TRUE;
}

}  // namespace

std::vector<MonitorArea> Monitors() {
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    // No answer from the system: the primary screen as the metrics give it.
    Win32Screen system;
    monitors.push_back({RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                        system.TwipsPerPixelX(), system.TwipsPerPixelY()});
  }
  return monitors;
}

}  // namespace quill::win32
