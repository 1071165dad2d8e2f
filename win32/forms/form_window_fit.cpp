#include <cmath>

#include "win32/forms/form_painter.h"
#include "win32/forms/form_window.h"
#include "win32/rect_relations.h"

// Labels that hold their text at any DPI and with any face the system puts in
// place of the layout's: a label whose text would be cut grows within its
// window or frame; where that would run it into another control, a smaller
// font is tried, a pixel at a time.

namespace quill::win32::forms {

namespace {

using platform::Alignment;
using platform::ControlKind;

// A font more than a quarter smaller is no longer the layout's; the label
// then keeps that size, fitting or not.
constexpr int kMostShrinkDivisor = 4;

// Where text of the given size lies in a label's rectangle: at the top, to
// the side the label aligns it to.
RECT InkIn(const RECT& rect, SIZE text, platform::Alignment alignment) {
  const LONG width = rect.right - rect.left;
  LONG left = rect.left;
  if (alignment == platform::Alignment::Right) left = rect.right - text.cx;
  if (alignment == platform::Alignment::Center) left = rect.left + (width - text.cx) / 2;
  return {left, rect.top, left + text.cx, rect.top + text.cy};
}

// The label's rectangle grown to hold its text, about the edge or the centre
// it is aligned to; one that sizes itself takes the text's size.
RECT Grown(const platform::Control& label, RECT rect, SIZE text) {
  if (label.autoSize) {
    if (!label.wordWrap) rect.right = rect.left + text.cx;
    rect.bottom = rect.top + text.cy;
    return rect;
  }
  const LONG extra = text.cx - (rect.right - rect.left);
  if (extra > 0) {
    if (label.alignment == platform::Alignment::Left) rect.right += extra;
    if (label.alignment == platform::Alignment::Right) rect.left -= extra;
    if (label.alignment == platform::Alignment::Center) {
      rect.left -= extra / 2;
      rect.right += extra - extra / 2;
    }
  }
  if (text.cy > rect.bottom - rect.top) rect.bottom = rect.top + text.cy;
  return rect;
}

}  // namespace

void FormWindow::FitLabels() {
  for (Item& item : items_) item.ink = {};
  for (Item& item : items_) FitLabel(item);
}

void FormWindow::FitLabel(Item& item) {
  const platform::Control& label = *item.layout;
  if (label.kind != platform::ControlKind::Label) return;
  Invalidate(item);
  const RECT room = RoomOf(label);
  // A layout row may reach past its window's edge; text is kept inside it.
  RECT base = PixelRect(label);
  RECT inside{};
  if (IntersectRect(&inside, &base, &room) != FALSE) base = inside;

  HDC dc = GetDC(hwnd_);
  const int most = gdi_->Pixels(label.font) / kMostShrinkDivisor;
  for (int smaller = 0;; ++smaller) {
    const PaintedItem painted{&label, base,    true,   &item.text, gdi_->Font(label.font, smaller),
                              0,      nullptr, nullptr};
    const SIZE text = MeasureLabel(dc, painted);
    const RECT rect = Grown(label, base, text);
    const RECT ink = InkIn(rect, text, label.alignment);
    if (smaller == most || Clear(item, rect, ink, room)) {
      item.rect = rect;
      item.ink = ink;
      item.smaller = smaller;
      break;
    }
  }
  ReleaseDC(hwnd_, dc);
  Invalidate(item);
}

// The window's client area, or the inside of the label's frame below its caption.
RECT FormWindow::RoomOf(const platform::Control& label) {
  const LONG width = platform::TwipsToPixels(layout_.clientWidth, twipsPerPixelX_);
  const LONG height = platform::TwipsToPixels(layout_.clientHeight, twipsPerPixelY_);
  const platform::Control* frame = platform::FindControl(layout_, label.parent);
  if (frame == nullptr) return {0, 0, width, height};
  RECT inside = PixelRect(*frame);
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ previous = SelectObject(dc, gdi_->Font(frame->font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(hwnd_, dc);
  inside.top += metrics.tmHeight;
  InflateRect(&inside, -1, -1);
  return inside;
}

// Inside its room, and its text clear of every other control's place and of
// the other labels' texts; a shape may lie behind the text whole.
bool FormWindow::Clear(const Item& label, const RECT& rect, const RECT& ink,
                       const RECT& room) const {
  if (!Contains(room, rect)) return false;
  for (const Item& other : items_) {
    const platform::Control& control = *other.layout;
    if (&other == &label || control.kind == platform::ControlKind::Timer ||
        control.name == label.layout->parent) {
      continue;
    }
    if (control.kind == platform::ControlKind::Label) {
      if (Meets(other.ink, ink)) return false;
    } else if (Meets(other.rect, ink) &&
               !(control.kind == platform::ControlKind::Shape && Contains(other.rect, ink))) {
      return false;
    }
  }
  return true;
}

}  // namespace quill::win32::forms
