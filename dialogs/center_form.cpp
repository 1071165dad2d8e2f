#include "dialogs/center_form.h"

namespace quill::dialogs {

void CenterForm(platform::FormHost& window, platform::Screen& screen) {
  // Halves may be fractional; the window rounds them when it moves.
  const double left = screen.WidthTwips() / 2 - window.WidthTwips() / 2;
  const double top = screen.HeightTwips() / 2 - window.HeightTwips() / 2;
  window.Move(left, top);
}

}  // namespace quill::dialogs
