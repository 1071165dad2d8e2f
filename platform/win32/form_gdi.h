#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "dialogs/form_layout.h"

namespace quill::platform {

// The fonts and brushes of one form's window, made once each and deleted with it.
class FormGdi {
 public:
  explicit FormGdi(double dotsPerInchY) : dotsPerInchY_(dotsPerInchY) {}
  ~FormGdi();
  FormGdi(const FormGdi&) = delete;
  FormGdi& operator=(const FormGdi&) = delete;

  HFONT Font(const dialogs::Font& font);
  // A solid brush of the colour; system colours use the system's own brushes.
  HBRUSH Brush(const dialogs::Colour& colour);

 private:
  double dotsPerInchY_;
  std::map<std::tuple<std::string, double, bool>, HFONT> fonts_;
  std::map<COLORREF, HBRUSH> brushes_;
};

// The colour as the window system paints it; Inherit is not a colour and gives `fallback`.
COLORREF ColourRef(const dialogs::Colour& colour, COLORREF fallback);

}  // namespace quill::platform
