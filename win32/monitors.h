#pragma once

#include "win32/windows_api.h"

#include "saver/monitor.h"
#include "saver/monitor_plan.h"

namespace quill::win32 {

// The desktop now: every monitor, the primary first, the others in the
// system's order, each at its own DPI; and the virtual screen. Cheap enough
// to ask often.
saver::Display CurrentDisplay();

// Where a monitor lies, as the system's rectangles give it.
RECT PixelsOf(const saver::Monitor& monitor);

}  // namespace quill::win32
