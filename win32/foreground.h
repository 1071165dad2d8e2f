#pragma once

#include "win32/windows_api.h"

namespace quill::win32 {

// Brings the window to the foreground with the keyboard, also when another
// program took the foreground from this one a moment ago: the system lets
// only the foreground's own input state set it, so the call shares that
// state for as long as it takes.
inline void TakeForeground(HWND window) {
  if (SetForegroundWindow(window) != FALSE && GetForegroundWindow() == window) return;
  const DWORD ours = GetCurrentThreadId();
  const DWORD theirs = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const bool attached =
      theirs != 0 && theirs != ours && AttachThreadInput(ours, theirs, TRUE) != FALSE;
  BringWindowToTop(window);
  SetForegroundWindow(window);
  if (attached) AttachThreadInput(ours, theirs, FALSE);
}

}  // namespace quill::win32
