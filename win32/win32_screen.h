#pragma once

#include "platform/screen.h"

namespace quill::win32 {

// The primary display, in twips from its real DPI (15 twips per pixel at 96 dpi).
class Win32Screen final : public platform::Screen {
 public:
  double WidthTwips() override;
  double HeightTwips() override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;
};

}  // namespace quill::win32
