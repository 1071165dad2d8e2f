#pragma once

#include "win32/windows_api.h"

namespace quill::win32 {

// Whether `inner` lies wholly within `outer`.
inline bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Whether two rectangles share a pixel.
inline bool Meets(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != FALSE;
}

}  // namespace quill::win32
