/*
 * Wraps the per-monitor DPI calls of user32 so that the program also runs where they do not exist.
 * Each function is looked up at its first use and its pointer kept in a static; where it is null,
 * the wrappers fall back to 0, to the system-DPI call, or to doing nothing.
 */
#include "win32/window_dpi.h"

namespace quill::win32 {

namespace {

// Looked up at run time, so that older systems still start.
template <typename Function>
Function User32Function(const char* name) {
  // GetModuleHandleW adds no reference to the library, so there is nothing to release.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  FARPROC found = user32 != nullptr ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using GetWindowDpiAwarenessContextFunction = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
using SetThreadDpiAwarenessContextFunction = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);

SetThreadDpiAwarenessContextFunction SetThreadContext() {
  static const auto setThreadContext =
      User32Function<SetThreadDpiAwarenessContextFunction>("SetThreadDpiAwarenessContext");
  return setThreadContext;
}

}  // namespace

int WindowDpi(HWND window) {
  static const auto dpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  return dpiForWindow != nullptr && window != nullptr ? static_cast<int>(dpiForWindow(window)) : 0;
}

int SystemMetricAt(int index, int dpi) {
  static const auto metricForDpi =
      User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (metricForDpi != nullptr && dpi > 0) return metricForDpi(index, static_cast<UINT>(dpi));
  return GetSystemMetrics(index);
}

HostDpiAwareness::HostDpiAwareness(HWND host) {
  static const auto windowContext =
      User32Function<GetWindowDpiAwarenessContextFunction>("GetWindowDpiAwarenessContext");
  if (windowContext == nullptr || SetThreadContext() == nullptr) return;
  const DPI_AWARENESS_CONTEXT hosts = windowContext(host);
  // The call returns the thread's former context, or null when it refuses; previous_ then stays
  // null and the destructor changes nothing. The context belongs to the thread, so the object must
  // end on the thread that made it.
  if (hosts != nullptr) previous_ = SetThreadContext()(hosts);
}

HostDpiAwareness::~HostDpiAwareness() {
  if (previous_ != nullptr) SetThreadContext()(previous_);
}

RECT OuterRect(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjustForDpi =
      User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  RECT outer = client;
  if (adjustForDpi == nullptr || dpi <= 0 ||
      adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi)) == FALSE) {
    // A failed call may have touched the rectangle, so the fallback starts again from `client`.
    // FALSE in both calls means a window without a menu.
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return outer;
}

}  // namespace quill::win32
