#include "win32/forms/form_gdi.h"

#include <cmath>
#include <initializer_list>

#include "win32/forms/form_text.h"

namespace quill::win32::forms {

namespace {

constexpr int kPointsPerInch = 72;

// Faces whose letters are about as wide as the layouts' own, in order of
// preference: the system's newer face of the same design, then families made
// to the same widths. A system without the layout's face (Wine 8.0 without the
// Windows fonts) otherwise substitutes a much wider one, and labels lose their ends.
// Windows has the face, so there the first entry is always the one used.
struct StandIns {
  std::string_view face;
  std::initializer_list<const wchar_t*> faces;
};
const StandIns kStandIns[] = {
    {"MS Sans Serif", {L"Microsoft Sans Serif", L"Arial", L"Liberation Sans", L"Nimbus Sans"}},
    {"Times New Roman", {L"Liberation Serif", L"Nimbus Roman"}},
};

HFONT MakeFont(int height, bool bold, const wchar_t* face) {
  return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// Whether asking for the face gives that face rather than the system's substitute.
bool SystemHas(const wchar_t* face) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = MakeFont(-12, false, face);
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t got[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, got);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  return lstrcmpiW(got, face) == 0;
}

int SystemColourIndex(platform::Colour::Source source) {
  return source == platform::Colour::Source::ButtonFace ? COLOR_BTNFACE : COLOR_WINDOWTEXT;
}

}  // namespace

COLORREF ColourRef(const platform::Colour& colour, COLORREF fallback) {
  switch (colour.source) {
    case platform::Colour::Source::Inherit:
      return fallback;
    case platform::Colour::Source::Rgb:
      return RGB(colour.red, colour.green, colour.blue);
    default:
      return GetSysColor(SystemColourIndex(colour.source));
  }
}

FormGdi::~FormGdi() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
  for (const auto& [key, brush] : brushes_) DeleteObject(brush);
}

const std::wstring& FormGdi::Face(std::string_view face) {
  if (const auto found = faces_.find(face); found != faces_.end()) return found->second;
  std::wstring chosen = Widen(face);
  if (!SystemHas(chosen.c_str())) {
    for (const StandIns& standIns : kStandIns) {
      if (standIns.face != face) continue;
      for (const wchar_t* standIn : standIns.faces) {
        if (SystemHas(standIn)) {
          chosen = standIn;
          break;
        }
      }
    }
  }
  return faces_.emplace(std::string(face), std::move(chosen)).first->second;
}

int FormGdi::Pixels(const platform::Font& font) const {
  const int dots = static_cast<int>(std::lround(font.points * dotsPerInchY_));
  return MulDiv(dots, 1, kPointsPerInch);
}

HFONT FormGdi::Font(const platform::Font& font, int smaller) {
  const auto key = std::make_tuple(std::string(font.face), font.points, font.bold, smaller);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // Negative: the character's em height rather than the cell's.
  HFONT made = MakeFont(-(Pixels(font) - smaller), font.bold, Face(font.face).c_str());
  fonts_.emplace(key, made);
  return made;
}

HBRUSH FormGdi::Brush(const platform::Colour& colour) {
  if (colour.source == platform::Colour::Source::ButtonFace ||
      colour.source == platform::Colour::Source::WindowText) {
    return GetSysColorBrush(SystemColourIndex(colour.source));
  }
  const COLORREF rgb = ColourRef(colour, GetSysColor(COLOR_BTNFACE));
  if (const auto found = brushes_.find(rgb); found != brushes_.end()) return found->second;
  HBRUSH made = CreateSolidBrush(rgb);
  brushes_.emplace(rgb, made);
  return made;
}

}  // namespace quill::win32::forms
