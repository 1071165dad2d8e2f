#include "platform/win32/win32_screen.h"

#include <windows.h>

namespace quill::platform {

namespace {

constexpr double kTwipsPerInch = 1440;

double TwipsPerPixel(int axis) {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, axis) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return kTwipsPerInch / (dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI);
}

}  // namespace

double Win32Screen::WidthTwips() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }

double Win32Screen::HeightTwips() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }

double Win32Screen::TwipsPerPixelX() { return TwipsPerPixel(LOGPIXELSX); }

double Win32Screen::TwipsPerPixelY() { return TwipsPerPixel(LOGPIXELSY); }

}  // namespace quill::platform
