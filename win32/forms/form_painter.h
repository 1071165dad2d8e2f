#pragma once

#include <windows.h>

#include <string>

#include "platform/form_layout.h"

namespace quill::win32::forms {

// A windowless item as the form paints it: labels, frames, shapes and images.
struct PaintedItem {
  const platform::Control* layout;
  RECT rect;  // client pixels
  bool enabled;
  const std::wstring* text;
  HFONT font;
  COLORREF textColour;  // a shape's outline
  HBRUSH background;    // a shape's fill; nullptr: transparent
  HICON picture;
};

void PaintItem(HDC dc, const PaintedItem& item);

// The size a label that sizes itself takes: its text on one line or, when it
// wraps, broken at its own width.
SIZE MeasureLabel(HDC dc, const PaintedItem& item);

}  // namespace quill::win32::forms
