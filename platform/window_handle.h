#pragma once

#include <cstdint>

namespace quill::platform {

// A window of the window system, as a plain number; 0 is no window.
using WindowHandle = std::uintptr_t;

}  // namespace quill::platform
