#pragma once

#include <vector>

#include "saver/window_place.h"

namespace quill::saver {

// Whether nobody can see any of `target` (a window's client area): no
// monitor shows it, or the windows above it (`above`, the ones that are
// opaque and shown) hide every pixel of it that a monitor shows.
bool WhollyCovered(const ScreenRect& target, const std::vector<ScreenRect>& monitors,
                   const std::vector<ScreenRect>& above);

}  // namespace quill::saver
