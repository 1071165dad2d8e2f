#include "win32/picture_clip.h"

#include <cstdint>
#include <utility>

#include "win32/top_down_dib.h"

namespace quill::win32 {

namespace {

// A 32-bit copy of an 8-bit sheet: the back buffer and the screen are 32-bit,
// and a blit from the 8-bit sheet looked every pixel up in its colour table
// on every step. The colours are the same. A copy of another size is resized
// once, here, with the system's averaging filter, never on a step.
HBITMAP TrueColourCopy(HBITMAP sheet, SIZE from, SIZE to) {
  HBITMAP copy = CreateTopDownDib(to.cx, to.cy);
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  if (copy != nullptr && source != nullptr && target != nullptr) {
    HGDIOBJ oldSource = SelectObject(source, sheet);
    HGDIOBJ oldTarget = SelectObject(target, copy);
    if (from.cx == to.cx && from.cy == to.cy) {
      BitBlt(target, 0, 0, to.cx, to.cy, source, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(target, HALFTONE);
      SetBrushOrgEx(target, 0, 0, nullptr);
      StretchBlt(target, 0, 0, to.cx, to.cy, source, 0, 0, from.cx, from.cy, SRCCOPY);
    }
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
  }
  if (source != nullptr) DeleteDC(source);
  if (target != nullptr) DeleteDC(target);
  return copy;
}

}  // namespace

PictureClip::PictureClip(int resourceId) : PictureClip(resourceId, std::nullopt) {}

PictureClip::PictureClip(int resourceId, std::optional<saver::PixelSize> drawnSize) {
  HBITMAP loaded =
      static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (loaded == nullptr) return;
  BITMAP info{};
  GetObjectW(loaded, sizeof info, &info);
  const saver::PixelSize painted{info.bmWidth, info.bmHeight};
  size_ = drawnSize.value_or(painted);
  bitmap_ =
      TrueColourCopy(loaded, SIZE{painted.width, painted.height}, SIZE{size_.width, size_.height});
  if (bitmap_ == nullptr && size_.width == painted.width && size_.height == painted.height) {
    bitmap_ = loaded;  // drawn as it is, only slower
  } else {
    DeleteObject(loaded);
  }
  if (bitmap_ == nullptr) {
    size_ = {0, 0};
    return;
  }
  // One memory DC per sheet, kept for the program's life, so drawing a cell is a single blit.
  memory_ = CreateCompatibleDC(nullptr);
  previous_ = SelectObject(memory_, bitmap_);
}

PictureClip::~PictureClip() {
  if (memory_ != nullptr) {
    SelectObject(memory_, previous_);
    DeleteDC(memory_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void PictureClip::DrawCell(HDC target, int cell, int x, int y) const {
  if (memory_ == nullptr) return;
  const saver::PixelRect rect = Cell(cell);
  BitBlt(target, x, y, rect.width, rect.height, memory_, rect.left, rect.top, SRCCOPY);
}

// Two 32-bit copies of the sheet, each in a memory DC of its own.
struct PictureClip::Cutout {
  struct Copy {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* bits = nullptr;
  };
  Copy mask;  // white on the water, black on the fish
  Copy fish;  // the fish, on black

  ~Cutout() {
    for (Copy* copy : {&mask, &fish}) {
      if (copy->dc != nullptr) {
        SelectObject(copy->dc, copy->previous);
        DeleteDC(copy->dc);
      }
      if (copy->bitmap != nullptr) DeleteObject(copy->bitmap);
    }
  }
};

const PictureClip::Cutout* PictureClip::CutOut() const {
  if (cutout_ != nullptr || cutoutFailed_ || memory_ == nullptr) return cutout_.get();
  auto cutout = std::make_unique<Cutout>();
  for (Cutout::Copy* copy : {&cutout->mask, &cutout->fish}) {
    void* bits = nullptr;
    copy->bitmap = CreateTopDownDib(size_.width, size_.height, &bits);
    copy->dc = copy->bitmap != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    if (copy->dc == nullptr) {
      cutoutFailed_ = true;
      return nullptr;
    }
    copy->previous = SelectObject(copy->dc, copy->bitmap);
    copy->bits = static_cast<std::uint32_t*>(bits);
  }
  BitBlt(cutout->fish.dc, 0, 0, size_.width, size_.height, memory_, 0, 0, SRCCOPY);
  GdiFlush();
  // The sheets' water is the saver's pure blue, as a DIB holds it.
  constexpr std::uint32_t kWater = 0x000000FFu;
  const std::size_t count = static_cast<std::size_t>(size_.width) * size_.height;
  for (std::size_t i = 0; i < count; ++i) {
    const bool water = (cutout->fish.bits[i] & 0x00FFFFFFu) == kWater;
    cutout->mask.bits[i] = water ? 0x00FFFFFFu : 0;
    if (water) cutout->fish.bits[i] = 0;
  }
  cutout_ = std::move(cutout);
  return cutout_.get();
}

void PictureClip::DrawCellOver(HDC target, int cell, int x, int y) const {
  const Cutout* cutout = CutOut();
  if (cutout == nullptr) {
    DrawCell(target, cell, x, y);
    return;
  }
  const saver::PixelRect rect = Cell(cell);
  // What lies beneath stays where the mask is white; the fish goes in the black.
  BitBlt(target, x, y, rect.width, rect.height, cutout->mask.dc, rect.left, rect.top, SRCAND);
  BitBlt(target, x, y, rect.width, rect.height, cutout->fish.dc, rect.left, rect.top, SRCPAINT);
}

void PictureClip::DrawCellPart(HDC target, int cell, int x, int y, const RECT& part) const {
  if (memory_ == nullptr) return;
  const saver::PixelRect rect = Cell(cell);
  BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top, memory_,
         rect.left + part.left - x, rect.top + part.top - y, SRCCOPY);
}

}  // namespace quill::win32
