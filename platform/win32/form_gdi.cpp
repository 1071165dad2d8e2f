#include "platform/win32/form_gdi.h"

#include <cmath>

#include "platform/win32/form_text.h"

namespace quill::platform {

namespace {

constexpr int kPointsPerInch = 72;

int SystemColourIndex(dialogs::Colour::Source source) {
  return source == dialogs::Colour::Source::ButtonFace ? COLOR_BTNFACE : COLOR_WINDOWTEXT;
}

}  // namespace

COLORREF ColourRef(const dialogs::Colour& colour, COLORREF fallback) {
  switch (colour.source) {
    case dialogs::Colour::Source::Inherit:
      return fallback;
    case dialogs::Colour::Source::Rgb:
      return RGB(colour.red, colour.green, colour.blue);
    default:
      return GetSysColor(SystemColourIndex(colour.source));
  }
}

FormGdi::~FormGdi() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
  for (const auto& [key, brush] : brushes_) DeleteObject(brush);
}

HFONT FormGdi::Font(const dialogs::Font& font) {
  const auto key = std::make_tuple(std::string(font.face), font.points, font.bold);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // Character height in pixels, negative for the em height rather than the cell's.
  const int dots = static_cast<int>(std::lround(font.points * dotsPerInchY_));
  const int height = -MulDiv(dots, 1, kPointsPerInch);
  HFONT made = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(font.face).c_str());
  fonts_.emplace(key, made);
  return made;
}

HBRUSH FormGdi::Brush(const dialogs::Colour& colour) {
  if (colour.source == dialogs::Colour::Source::ButtonFace ||
      colour.source == dialogs::Colour::Source::WindowText) {
    return GetSysColorBrush(SystemColourIndex(colour.source));
  }
  const COLORREF rgb = ColourRef(colour, GetSysColor(COLOR_BTNFACE));
  if (const auto found = brushes_.find(rgb); found != brushes_.end()) return found->second;
  HBRUSH made = CreateSolidBrush(rgb);
  brushes_.emplace(rgb, made);
  return made;
}

}  // namespace quill::platform
