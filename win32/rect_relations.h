#pragma once

#include <vector>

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

// `from` less `hole`, as up to four rectangles appended to `out`: the bands
// above and below the hole and the pieces left and right of it.
inline void Subtract(const RECT& from, const RECT& hole, std::vector<RECT>& out) {
  RECT overlap;
  if (!IntersectRect(&overlap, &from, &hole)) {
    out.push_back(from);
    return;
  }
  const RECT pieces[] = {
      {from.left, from.top, from.right, overlap.top},
      {from.left, overlap.bottom, from.right, from.bottom},
      {from.left, overlap.top, overlap.left, overlap.bottom},
      {overlap.right, overlap.top, from.right, overlap.bottom},
  };
  for (const RECT& piece : pieces) {
    if (!IsRectEmpty(&piece)) out.push_back(piece);
  }
}

}  // namespace quill::win32
