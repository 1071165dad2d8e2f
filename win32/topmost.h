#pragma once

#include "win32/windows_api.h"

namespace quill::win32 {

// Puts a window above every window that is not topmost, without moving it. Some
// window systems (Wine) activate even a hidden window here, ahead of its
// first showing, which would hand it the keyboard and its activation handler
// too early; so a window not yet shown is left inactive.
inline void MakeTopmost(HWND window, bool shown) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | (shown ? 0 : SWP_NOACTIVATE));
}

}  // namespace quill::win32
