#pragma once

#include <string>

#include "platform/clock.h"
#include "win32/windows_api.h"

namespace quill::win32 {

// The clock as a window draws it on its water: the time over the date,
// each line centred on the other, white and antialiased in the system's
// message font. The text is drawn once, when it changes, into a bitmap of
// its box on the water's colour; painting copies the box's part of an area.
// Any window that draws a tank can hold one: it paints its background
// through PaintWater and redraws the damage each change returns.
class ClockDrawing {
 public:
  // The part of the window, in pixels, that a change has made out of date.
  using Damage = RECT;
  struct Change {
    platform::ClockSize size;  // of the text's box; 0 x 0 when it cannot be drawn
    Damage damage{};
  };

  ClockDrawing() = default;
  ~ClockDrawing();
  ClockDrawing(const ClockDrawing&) = delete;
  ClockDrawing& operator=(const ClockDrawing&) = delete;

  // New text (UTF-8), its letters that many pixels high, on `water`; hidden
  // until MoveTo.
  Change SetText(const std::string& time, const std::string& date, int timeHeight, int dateHeight,
                 COLORREF water);
  // Shows the box with its top-left corner at (left, top).
  Damage MoveTo(int left, int top);
  Damage Hide();
  // Where it shows, in the window's pixels; empty while hidden.
  RECT Bounds() const;

  // Fills `area` of dc with `background` and the clock's part of it, each
  // pixel once, so dc may be the screen itself.
  void PaintWater(HDC dc, const RECT& area, HBRUSH background) const;

 private:
  void Release();

  HDC dc_ = nullptr;  // holds the text's bitmap
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  SIZE size_{};
  POINT place_{};
  bool shown_ = false;
};

}  // namespace quill::win32
