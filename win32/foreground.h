#pragma once

#include <functional>

#include "win32/windows_api.h"

namespace quill::win32 {

// No window holds the foreground, or only the desktop window does: keys go
// to no program. Wine 8.0 hands the foreground to its desktop window for a
// moment when a monitor moves, so this is no program the user turned to. On
// Windows the desktop window never holds it; the desktop's test may go when
// e2e_monitor_LeftOf passes without it under a later Wine.
inline bool NoProgramInFront(HWND front = GetForegroundWindow()) {
  return front == nullptr || front == GetDesktopWindow();
}

// Whether a window of another program holds the foreground, so that keys go
// there. Asks nothing of that program, so it never waits on it.
inline bool OtherProgramInFront(HWND front = GetForegroundWindow()) {
  if (NoProgramInFront(front)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  return process != GetCurrentProcessId();
}

// Asks the system for the foreground; true when the window holds it then.
using ForegroundRequest = std::function<bool(HWND)>;

inline bool AskForeground(HWND window) {
  return SetForegroundWindow(window) != FALSE && GetForegroundWindow() == window;
}

// Puts the window in front (of the topmost windows too, when it is one of
// them) and gives it the foreground with the keyboard where the system
// allows. Where it refuses (it gives the foreground only to the program the
// user last turned to), the window stays in front and flashes until the user
// clicks it, which always activates it. Nothing here waits on the program in
// front, which may hang.
inline void TakeForeground(HWND window, const ForegroundRequest& ask = AskForeground) {
  const bool topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  if (ask(window)) return;
  FLASHWINFO flash{};
  flash.cbSize = sizeof flash;
  flash.hwnd = window;
  flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
  FlashWindowEx(&flash);
}

}  // namespace quill::win32
