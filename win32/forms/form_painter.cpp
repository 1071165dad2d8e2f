/*
 * Draws the items of a form that have no window of their own into the device context it is given.
 * PaintItem chooses a routine by the control's kind; labels, shapes and frames first fill their
 * background, if they have one, and then draw over it. Label text and frame captions both go
 * through DrawItemText. MeasureLabel builds its format with the same TextFormat as the label
 * painter, so measured and painted text break at the same places.
 */
#include "win32/forms/form_painter.h"

namespace quill::win32::forms {

namespace {

using platform::ControlKind;

UINT TextFormat(const platform::Control& control) {
  // Text runs on past the label's edge rather than lose words when a wider
  // font stands in for the one the layout was made with.
  UINT format = DT_NOPREFIX | DT_NOCLIP | (control.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  // Left alignment needs no flag, as DT_LEFT is zero.
  if (control.alignment == platform::Alignment::Center) format |= DT_CENTER;
  if (control.alignment == platform::Alignment::Right) format |= DT_RIGHT;
  return format;
}

// Text in the item's colour, or embossed grey when disabled, as the system draws greyed labels.
void DrawItemText(HDC dc, const PaintedItem& item, RECT rect, UINT format) {
  SetBkMode(dc, TRANSPARENT);
  const HGDIOBJ previous = SelectObject(dc, item.font);
  if (item.enabled) {
    SetTextColor(dc, item.textColour);
    DrawTextW(dc, item.text->c_str(), -1, &rect, format);
  } else {
    // The highlight copy lies one pixel right and down and must be drawn first, so that the grey
    // text covers it and only its edge shows.
    RECT raised = rect;
    OffsetRect(&raised, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    DrawTextW(dc, item.text->c_str(), -1, &raised, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, item.text->c_str(), -1, &rect, format);
  }
  // The font belongs to the item's owner, and GDI does not delete a font properly while a device
  // context has it selected.
  SelectObject(dc, previous);
}

void PaintLabel(HDC dc, const PaintedItem& item) {
  if (item.background != nullptr) FillRect(dc, &item.rect, item.background);
  DrawItemText(dc, item, item.rect, TextFormat(*item.layout));
}

void PaintShape(HDC dc, const PaintedItem& item) {
  if (item.background != nullptr) FillRect(dc, &item.rect, item.background);
  if (!item.layout->outline) return;
  HBRUSH outline = CreateSolidBrush(item.textColour);
  FrameRect(dc, &item.rect, outline);
  DeleteObject(outline);
}

// A box with its caption set into the top edge; flat: one thin line in the text colour.
void PaintFrame(HDC dc, const PaintedItem& item) {
  if (item.background != nullptr) FillRect(dc, &item.rect, item.background);
  const HGDIOBJ previous = SelectObject(dc, item.font);
  // Height and width are measured with the item's own font selected, since both place the box and
  // the caption.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE caption{};
  GetTextExtentPoint32W(dc, item.text->c_str(), static_cast<int>(item.text->size()), &caption);
  SelectObject(dc, previous);

  RECT box = item.rect;
  // The top line runs through the middle of the caption: with text 16 pixels high, it lies 8 below
  // the item's top.
  box.top += metrics.tmHeight / 2;
  if (item.layout->flat) {
    HBRUSH line = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    FrameRect(dc, &box, line);
    DeleteObject(line);
  } else {
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
  }
  if (item.text->empty()) return;
  constexpr int kCaptionIndent = 8;
  constexpr int kCaptionPadding = 2;
  // With the item at left 10 and a caption 50 wide, this spans 18 to 72; the text then starts at
  // 20, with 2 pixels spare on either side.
  RECT text{item.rect.left + kCaptionIndent, item.rect.top,
            item.rect.left + kCaptionIndent + caption.cx + 2 * kCaptionPadding,
            item.rect.top + metrics.tmHeight};
  // Clears the edge line behind the caption, so it has to follow the drawing of the box.
  if (item.background != nullptr) FillRect(dc, &text, item.background);
  text.left += kCaptionPadding;
  DrawItemText(dc, item, text, DT_NOPREFIX | DT_SINGLELINE);
}

}  // namespace

void PaintItem(HDC dc, const PaintedItem& item) {
  switch (item.layout->kind) {
    case platform::ControlKind::Label:
      PaintLabel(dc, item);
      break;
    case platform::ControlKind::Shape:
      PaintShape(dc, item);
      break;
    case platform::ControlKind::Frame:
      PaintFrame(dc, item);
      break;
    case platform::ControlKind::Image:
      if (item.picture != nullptr) {
        DrawIconEx(dc, item.rect.left, item.rect.top, item.picture,
                   item.rect.right - item.rect.left, item.rect.bottom - item.rect.top, 0, nullptr,
                   DI_NORMAL);
      }
      break;
    default:
      break;
  }
}

SIZE MeasureLabel(HDC dc, const PaintedItem& item) {
  const HGDIOBJ previous = SelectObject(dc, item.font);
  RECT rect = item.rect;
  // DT_CALCRECT draws nothing and only adjusts the rectangle: a wrapped text grows downwards, a
  // single line moves the right edge.
  const UINT format = DT_CALCRECT | TextFormat(*item.layout);
  DrawTextW(dc, item.text->c_str(), -1, &rect, format);
  SelectObject(dc, previous);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace quill::win32::forms
