/*
 * Keeps a table of fish slots, each with a picture, a place and a visible flag, and paints the
 * drawn ones on a plain background. SetPicture, Move and Show all pass through Update, which
 * recomputes the slot's bounds and returns the rectangle to repaint. Both painters read those
 * stored bounds: Paint layers the fish and so copes with overlaps, while PaintOnce writes without
 * layering and gives up when fish overlap. Slot numbers double as stacking order in Paint, the
 * lowest in front.
 */
#include "win32/fish_images.h"

#include <optional>
#include <tuple>
#include <utility>

#include "platform/screen.h"
#include "saver/sprite_sheets.h"
#include "win32/resource_ids.h"

namespace quill::win32 {

namespace {

// The sheets' resources at each resolution, as kSheetScales lists them.
constexpr std::array<int, saver::kSheetResolutions> kSheetResourceBases{
    QUILL_SHEET_RESOURCE_BASE, QUILL_SHEET_144_RESOURCE_BASE, QUILL_SHEET_192_RESOURCE_BASE};

bool InRange(int value, int count) { return value >= 0 && value < count; }

// `from` less `hole`, as up to four rectangles appended to `out`: the bands
// above and below the hole and the pieces left and right of it.
void Subtract(const RECT& from, const RECT& hole, std::vector<RECT>& out) {
  RECT overlap;
  if (!IntersectRect(&overlap, &from, &hole)) {
    out.push_back(from);
    return;
  }
  // The top and bottom bands take the full width and the side pieces just the overlap's rows, so
  // no pixel falls in two pieces. They are cut at the overlap, not the hole, because the hole may
  // reach outside.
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

}  // namespace

FishImages::FishImages(double twipsPerPixelX, double twipsPerPixelY)
    : twipsPerPixelX_(twipsPerPixelX), twipsPerPixelY_(twipsPerPixelY) {
  // The fish keep their size in twips: at 144 dpi they take 1.5 times the pixels.
  const double scale = saver::kSheetTwipsPerPixel / twipsPerPixelX;
  const saver::SheetChoice choice = saver::ChooseSheet(scale);
  for (int sheet = 0; sheet < saver::kSheetCount; ++sheet) {
    const int resource = kSheetResourceBases[choice.resolution] + sheet;
    std::optional<saver::PixelSize> drawn;
    if (!choice.asPainted) drawn = saver::ScaledSheetSize(sheet, scale);
    // Clips are added in sheet order, so a sheet's number is also its index in clips_.
    clips_.push_back(std::make_unique<const PictureClip>(resource, drawn));
  }
}

template <typename Change>
FishImages::Damage FishImages::Update(int image, Change change) {
  Damage damage{};
  if (!InRange(image, platform::kFishSlots)) return damage;
  Slot& slot = slots_[image];
  // The copy is needed because the change edits the slot in place. A change that returns false
  // must leave the slot as it was, since nothing is put back.
  const Slot before = slot;
  if (!change(slot)) return damage;
  const auto key = [](const Slot& s) {
    return std::tie(s.sheet, s.cell, s.leftTwips, s.topTwips, s.visible, s.placed);
  };
  // Setting the same values again damages nothing. The bounds stay out of the key because they
  // follow from these fields.
  if (key(before) == key(slot)) return damage;
  slot.bounds = Bounds(slot);
  // A slot that is not drawn counts as empty, so showing a fish damages its new place alone and
  // moving a hidden one damages nothing.
  const RECT was = Drawn(before) ? before.bounds : RECT{};
  const RECT is = Drawn(slot) ? slot.bounds : RECT{};
  UnionRect(&damage, &was, &is);
  return damage;
}

FishImages::Damage FishImages::SetPicture(int image, int sheet, int cell) {
  return Update(image, [&](Slot& slot) {
    // Other methods index clips_ by sheet with no upper check, so a bad number is refused here and
    // the old picture stays.
    if (!InRange(sheet, saver::kSheetCount) || !InRange(cell, saver::kCellsPerSheet)) return false;
    slot.sheet = sheet;
    slot.cell = cell;
    return true;
  });
}

FishImages::Damage FishImages::Move(int image, std::int32_t leftTwips, std::int32_t topTwips) {
  return Update(image, [&](Slot& slot) {
    slot.leftTwips = leftTwips;
    slot.topTwips = topTwips;
    slot.placed = true;
    return true;
  });
}

FishImages::Damage FishImages::Show(int image) {
  return Update(image, [](Slot& slot) {
    slot.visible = true;
    return true;
  });
}

double FishImages::HeightTwips(int image) const {
  if (!InRange(image, platform::kFishSlots) || slots_[image].sheet < 0) {
    return saver::kDesignImageSizeTwips.height;
  }
  return saver::CellSizeTwips(slots_[image].sheet, slots_[image].cell).height;
}

RECT FishImages::Bounds(const Slot& slot) const {
  const int left = platform::TwipsToPixels(slot.leftTwips, twipsPerPixelX_);
  const int top = platform::TwipsToPixels(slot.topTwips, twipsPerPixelY_);
  int width = platform::TwipsToPixels(saver::kDesignImageSizeTwips.width, twipsPerPixelX_);
  int height = platform::TwipsToPixels(saver::kDesignImageSizeTwips.height, twipsPerPixelY_);
  // A negative sheet means no picture is set; the design size then stands in.
  if (slot.sheet >= 0) {
    const saver::PixelRect cell = clips_[slot.sheet]->Cell(slot.cell);
    width = cell.width;
    height = cell.height;
  }
  return RECT{left, top, left + width, top + height};
}

void FishImages::Paint(HDC dc, const RECT& area, HBRUSH background) const {
  FillRect(dc, &area, background);
  // Not SaveDC/RestoreDC: restoring reselects the font, which costs an X
  // resource lookup under Wine 8.0 on every paint (tools/bench.sh's requests
  // per step show whether a later Wine still pays it).
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  for (int image = platform::kFishSlots - 1; image >= 0; --image) {
    const Slot& slot = slots_[image];
    if (!Drawn(slot)) continue;
    const RECT& bounds = slot.bounds;
    RECT overlap;
    if (IntersectRect(&overlap, &bounds, &area)) {
      clips_[slot.sheet]->DrawCell(dc, slot.cell, bounds.left, bounds.top);
    }
  }
  // This removes the clip region altogether, including one the caller had selected before.
  SelectClipRgn(dc, nullptr);
}

bool FishImages::PaintOnce(HDC dc, const RECT& area, HBRUSH background) const {
  struct Part {
    int image;
    RECT bounds;   // of the whole image
    RECT visible;  // of it within `area`
  };
  std::array<Part, platform::kFishSlots> parts{};
  std::size_t count = 0;
  for (int image = 0; image < platform::kFishSlots; ++image) {
    const Slot& slot = slots_[image];
    if (!Drawn(slot)) continue;
    Part part{image, slot.bounds, {}};
    if (!IntersectRect(&part.visible, &part.bounds, &area)) continue;
    for (std::size_t i = 0; i < count; ++i) {
      RECT both;
      // Nothing has been drawn at this point, so the caller can still use Paint. Just the parts
      // within the area count: two fish that meet outside it pass.
      if (IntersectRect(&both, &parts[i].visible, &part.visible)) return false;
    }
    parts[count++] = part;
  }
  std::vector<RECT> uncovered{area};
  std::vector<RECT> rest;
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& slot = slots_[parts[i].image];
    clips_[slot.sheet]->DrawCellPart(dc, slot.cell, parts[i].bounds.left, parts[i].bounds.top,
                                     parts[i].visible);
    rest.clear();
    // Each fish is cut out of every piece left so far. In an area of 100 x 100, a fish at 20 to 60
    // across and 30 to 50 down leaves bands of 30 and 50 rows and side pieces 20 and 40 wide: 9200
    // pixels, which is 10000 less the fish's 800.
    for (const RECT& piece : uncovered) Subtract(piece, parts[i].visible, rest);
    std::swap(uncovered, rest);
  }
  for (const RECT& piece : uncovered) FillRect(dc, &piece, background);
  return true;
}

}  // namespace quill::win32
