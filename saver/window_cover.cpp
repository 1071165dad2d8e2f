#include "saver/window_cover.h"

namespace quill::saver {

namespace {

// What is left of `piece` outside `cover`: up to four rectangles.
void Subtract(const PixelRect& piece, const PixelRect& cover, std::vector<PixelRect>& left) {
  const PixelRect overlap = Intersection(piece, cover);
  if (overlap.Empty()) {
    left.push_back(piece);
    return;
  }
  const PixelRect parts[] = {
      {piece.left, piece.top, piece.right, overlap.top},          // above
      {piece.left, overlap.bottom, piece.right, piece.bottom},    // below
      {piece.left, overlap.top, overlap.left, overlap.bottom},    // left
      {overlap.right, overlap.top, piece.right, overlap.bottom},  // right
  };
  for (const PixelRect& part : parts) {
    if (!part.Empty()) left.push_back(part);
  }
}

}  // namespace

bool WhollyCovered(const PixelRect& target, const std::vector<PixelRect>& monitors,
                   const std::vector<PixelRect>& above) {
  // The pieces of the target still seen; monitors do not overlap.
  std::vector<PixelRect> seen;
  for (const PixelRect& monitor : monitors) {
    const PixelRect shown = Intersection(target, monitor);
    if (!shown.Empty()) seen.push_back(shown);
  }
  std::vector<PixelRect> left;
  for (const PixelRect& cover : above) {
    if (seen.empty()) break;
    left.clear();
    for (const PixelRect& piece : seen) Subtract(piece, cover, left);
    seen.swap(left);
  }
  return seen.empty();
}

}  // namespace quill::saver
