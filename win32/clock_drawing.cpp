/*
 * Draws two lines of text once into an off-screen bitmap filled with the water's colour, so that
 * later paints just copy pixels. SetText builds the bitmap and leaves it hidden; MoveTo must
 * follow before anything shows. Each change hands back the rectangle to repaint, and PaintWater
 * then reads the bitmap and place the changes left behind.
 */
#include "win32/clock_drawing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "win32/rect_relations.h"
#include "win32/top_down_dib.h"
#include "win32/wide_text.h"

namespace quill::win32 {

namespace {

constexpr COLORREF kText = RGB(255, 255, 255);

// The system's message font at that letter height, smoothed whatever the
// desktop's own setting.
HFONT MessageFont(int height) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE) {
    font = metrics.lfMessageFont;
  }
  // A negative height asks for the letters' own height, without the internal leading. If the query
  // above failed, the rest of the font is zero and the system picks a default face.
  font.lfHeight = -height;
  font.lfWidth = 0;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfQuality = ANTIALIASED_QUALITY;
  return CreateFontIndirectW(&font);
}

struct Line {
  std::wstring text;
  HFONT font;
  SIZE size;
};

}  // namespace

ClockDrawing::~ClockDrawing() { Release(); }

void ClockDrawing::Release() {
  if (dc_ != nullptr) {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  size_ = SIZE{};
}

ClockDrawing::Change ClockDrawing::SetText(const std::string& time, const std::string& date,
                                           int timeHeight, int dateHeight, COLORREF water) {
  // Hide comes before Release, which zeroes size_: the other way round the old box would come back
  // empty and its pixels would stay on the screen.
  const Damage hidden = Hide();
  Release();
  Change change{{0, 0}, hidden};
  const std::optional<std::wstring> wideTime = ToWide(time, CP_UTF8, MB_ERR_INVALID_CHARS);
  const std::optional<std::wstring> wideDate = ToWide(date, CP_UTF8, MB_ERR_INVALID_CHARS);
  if (!wideTime || !wideDate || timeHeight <= 0 || dateHeight <= 0) return change;

  Line lines[] = {{*wideTime, MessageFont(timeHeight), {}},
                  {*wideDate, MessageFont(dateHeight), {}}};
  HDC dc = CreateCompatibleDC(nullptr);
  bool measured = dc != nullptr;
  LONG width = 0;
  LONG height = 0;
  for (Line& line : lines) {
    measured = measured && line.font != nullptr;
    if (!measured) break;
    const HGDIOBJ before = SelectObject(dc, line.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    GetTextExtentPoint32W(dc, line.text.c_str(), static_cast<int>(line.text.size()), &line.size);
    line.size.cy = metrics.tmHeight;
    SelectObject(dc, before);
    width = std::max(width, line.size.cx);
    height += line.size.cy;
  }
  // Room for the strokes that reach past a glyph's advance.
  const LONG margin = 2 + timeHeight / 16;
  // With letters 48 pixels high the margin is 2 + 3 = 5, so the box grows by 10.
  width += 2 * margin;
  HBITMAP bitmap = measured && width > 0 && height > 0 ? CreateTopDownDib(width, height) : nullptr;
  if (bitmap != nullptr) {
    dc_ = dc;
    // dc_ now owns the context; the null keeps the DeleteDC below for the case where no bitmap was
    // made.
    dc = nullptr;
    bitmap_ = bitmap;
    previous_ = SelectObject(dc_, bitmap_);
    size_ = SIZE{width, height};
    const RECT all{0, 0, width, height};
    const HBRUSH fill = CreateSolidBrush(water);
    FillRect(dc_, &all, fill != nullptr ? fill : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (fill != nullptr) DeleteObject(fill);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, kText);
    LONG top = 0;
    for (const Line& line : lines) {
      const HGDIOBJ before = SelectObject(dc_, line.font);
      // The widest line starts exactly at the margin: 100 wide in a box of 110, it starts at 5.
      TextOutW(dc_, (width - line.size.cx) / 2, top, line.text.c_str(),
               static_cast<int>(line.text.size()));
      SelectObject(dc_, before);
      top += line.size.cy;
    }
    change.size = {static_cast<int>(width), static_cast<int>(height)};
  }
  if (dc != nullptr) DeleteDC(dc);
  for (const Line& line : lines) {
    if (line.font != nullptr) DeleteObject(line.font);
  }
  return change;
}

ClockDrawing::Damage ClockDrawing::MoveTo(int left, int top) {
  const RECT before = Bounds();
  place_ = POINT{left, top};
  shown_ = bitmap_ != nullptr;
  const RECT after = Bounds();
  Damage damage{};
  // UnionRect ignores an empty rectangle, so the first move after SetText damages just the new
  // box; a later one damages the span of both, with any gap between them.
  UnionRect(&damage, &before, &after);
  return damage;
}

ClockDrawing::Damage ClockDrawing::Hide() {
  const Damage damage = Bounds();
  shown_ = false;
  return damage;
}

RECT ClockDrawing::Bounds() const {
  if (!shown_) return RECT{};
  return RECT{place_.x, place_.y, place_.x + size_.cx, place_.y + size_.cy};
}

void ClockDrawing::PaintWater(HDC dc, const RECT& area, HBRUSH background) const {
  const RECT bounds = Bounds();
  RECT text{};
  // A hidden clock has empty bounds and ends here too, so dc_ is not used while it is null.
  if (IntersectRect(&text, &bounds, &area) == FALSE) {
    FillRect(dc, &area, background);
    return;
  }
  std::vector<RECT> around;
  Subtract(area, text, around);
  for (const RECT& piece : around) FillRect(dc, &piece, background);
  // The copy starts as far into the bitmap as the visible part starts into the box: with the box
  // at 100 and the area from 130, at column 30.
  BitBlt(dc, text.left, text.top, text.right - text.left, text.bottom - text.top, dc_,
         text.left - place_.x, text.top - place_.y, SRCCOPY);
}

}  // namespace quill::win32
