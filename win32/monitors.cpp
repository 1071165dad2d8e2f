#include "win32/monitors.h"

#include "win32/win32_screen.h"

namespace quill::win32 {

namespace {

constexpr int kMonitorDpiEffective = 0;  // MDT_EFFECTIVE_DPI

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Each monitor's own DPI where the system knows it (Windows 8.1 on); the
// system DPI elsewhere. Looked up at run time, so older systems still start;
// once the saver runs on nothing older than 8.1, it may be linked directly.
GetDpiForMonitorFunction DpiForMonitor() {
  static const auto function = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    FARPROC found = shcore != nullptr ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr;
    return reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(found));
  }();
  return function;
}

// A place on the desktop at the system's DPI.
platform::Monitor MonitorAt(const RECT& pixels) {
  Win32Screen system;
  return {pixels.left,
          pixels.top,
          pixels.right - pixels.left,
          pixels.bottom - pixels.top,
          system.TwipsPerPixelX(),
          system.TwipsPerPixelY()};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  auto& monitors = *reinterpret_cast<std::vector<platform::Monitor>*>(found);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  platform::Monitor area = MonitorAt(info.rcMonitor);
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (auto dpiFor = DpiForMonitor();
      dpiFor != nullptr && SUCCEEDED(dpiFor(monitor, kMonitorDpiEffective, &dpiX, &dpiY)) &&
      dpiX > 0 && dpiY > 0) {
    area.twipsPerPixelX = platform::TwipsPerPixelAt(dpiX);
    area.twipsPerPixelY = platform::TwipsPerPixelAt(dpiY);
  }
  const auto at = (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? monitors.begin() : monitors.end();
  monitors.insert(at, area);
  return TRUE;
}

}  // namespace

platform::Display CurrentDisplay() {
  platform::Display display;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&display.monitors));
  if (display.monitors.empty()) {
    // No answer from the system: the primary screen as the metrics give it.
    display.monitors.push_back(
        MonitorAt(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
  }
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  display.virtualScreen = MonitorAt(RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                         top + GetSystemMetrics(SM_CYVIRTUALSCREEN)});
  return display;
}

RECT PixelsOf(const platform::Monitor& monitor) {
  return RECT{monitor.left, monitor.top, monitor.left + monitor.width,
              monitor.top + monitor.height};
}

}  // namespace quill::win32
