#pragma once

#include <windows.h>

#include "platform/form_layout.h"

namespace quill::win32::forms {

// Whether the control is a child window; labels, frames, shapes and images
// are painted by the form itself, and timers have no window.
bool IsWindowed(const platform::Control& control);

// Creates the child window of a windowed control at `rect` (client pixels)
// with its text, font and initial state. `startsGroup`: the first control of
// a group that the arrow keys move within (an option group, or the control
// after one); the first option button of a group is also its tab stop.
HWND CreateControlWindow(HWND parent, const platform::Control& control, const RECT& rect, int id,
                         HFONT font, bool startsGroup);

}  // namespace quill::win32::forms
