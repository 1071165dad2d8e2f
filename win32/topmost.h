#pragma once

#include "win32/windows_api.h"

namespace quill::win32 {

// Puts a window above every window that is not topmost, without moving it. Some
// window systems (Wine 8.0) activate even a hidden window here, ahead of its
// first showing, which would hand it the keyboard and its activation handler
// too early; so a window not yet shown is left inactive. Windows does not; under
// a later Wine, SWP_NOACTIVATE may go if e2e_saver and e2e_password pass without it.
inline void MakeTopmost(HWND window, bool shown) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | (shown ? 0 : SWP_NOACTIVATE));
}

}  // namespace quill::win32
