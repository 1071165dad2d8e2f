#pragma once

#include "win32/windows_api.h"

#include "platform/monitor.h"

namespace quill::win32 {

// The desktop now: every monitor, the primary first, the others in the
// system's order, each at its own DPI; and the virtual screen. Cheap enough
// to ask often.
platform::Display CurrentDisplay();

// Where a monitor lies, as the system's rectangles give it.
RECT PixelsOf(const platform::Monitor& monitor);

}  // namespace quill::win32
