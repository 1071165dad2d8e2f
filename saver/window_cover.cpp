#include "saver/window_cover.h"

namespace quill::saver {

namespace {

// What is left of `piece` outside `cover`: up to four rectangles.
void Subtract(const ScreenRect& piece, const ScreenRect& cover, std::vector<ScreenRect>& left) {
  const ScreenRect overlap = Intersection(piece, cover);
  if (overlap.Empty()) {
    left.push_back(piece);
    return;
  }
  const ScreenRect parts[] = {
      {piece.left, piece.top, piece.right, overlap.top},          // above
      {piece.left, overlap.bottom, piece.right, piece.bottom},    // below
      {piece.left, overlap.top, overlap.left, overlap.bottom},    // left
      {overlap.right, overlap.top, piece.right, overlap.bottom},  // right
  };
  for (const ScreenRect& part : parts) {
    if (!part.Empty()) left.push_back(part);
  }
}

}  // namespace

bool WhollyCovered(const ScreenRect& target, const std::vector<ScreenRect>& monitors,
                   const std::vector<ScreenRect>& above) {
  // The pieces of the target still seen; monitors do not overlap.
  std::vector<ScreenRect> seen;
  for (const ScreenRect& monitor : monitors) {
    const ScreenRect shown = Intersection(target, monitor);
    if (!shown.Empty()) seen.push_back(shown);
  }
  std::vector<ScreenRect> left;
  for (const ScreenRect& cover : above) {
    if (seen.empty()) break;
    left.clear();
    for (const ScreenRect& piece : seen) Subtract(piece, cover, left);
    seen.swap(left);
  }
  return seen.empty();
}

}  // namespace quill::saver
