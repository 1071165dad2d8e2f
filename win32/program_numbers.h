#pragma once

#include <windows.h>

namespace quill::win32 {

// The numbers the program gives the system for its own use, in one list so
// that no two share one: the messages it posts to its windows (above WM_APP)
// and the ids of the timers on the saver's first window.

// To the guarded window, for a key that the guard withheld from the system
// but that the saver must see as a key press (a Windows key).
inline constexpr UINT kGuardKeyPressMessage = WM_APP + 0x51;
// Posted to itself, so that what they lead to (the prompt) runs from the
// event loop, never inside a message another program sent or one the system
// sends while it switches the activation: the loss of the foreground, to be
// checked once it has settled, and a close from outside.
inline constexpr UINT kCheckForegroundMessage = WM_APP + 0x52;
inline constexpr UINT kClosedFromOutsideMessage = WM_APP + 0x53;

// The look at the monitors that not every change announces.
inline constexpr UINT_PTR kLookTimer = 0x5154;

// The system's arrow cursor: IDC_ARROW, whose macro casts an integer to a
// pointer.
inline HCURSOR ArrowCursor() { return LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); }

}  // namespace quill::win32
