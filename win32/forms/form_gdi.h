#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/form_layout.h"

namespace quill::win32::forms {

// The fonts and brushes of one form's window at one DPI, made once each and
// deleted with it.
class FormGdi {
 public:
  explicit FormGdi(double dotsPerInchY) : dotsPerInchY_(dotsPerInchY) {}
  ~FormGdi();
  FormGdi(const FormGdi&) = delete;
  FormGdi& operator=(const FormGdi&) = delete;

  // The font, `smaller` pixels below its size. Where the system lacks the
  // face, a stand-in of like widths takes its place if the system has one.
  HFONT Font(const platform::Font& font, int smaller = 0);
  // The font's character height in pixels at this DPI.
  int Pixels(const platform::Font& font) const;
  // A solid brush of the colour; system colours use the system's own brushes.
  HBRUSH Brush(const platform::Colour& colour);

 private:
  const std::wstring& Face(std::string_view face);

  double dotsPerInchY_;
  std::map<std::string, std::wstring, std::less<>> faces_;
  std::map<std::tuple<std::string, double, bool, int>, HFONT> fonts_;
  std::map<COLORREF, HBRUSH> brushes_;
};

// The colour as the window system paints it; Inherit is not a colour and gives `fallback`.
COLORREF ColourRef(const platform::Colour& colour, COLORREF fallback);

}  // namespace quill::win32::forms
