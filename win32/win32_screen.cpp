#include "win32/win32_screen.h"

#include <windows.h>

namespace quill::win32 {

namespace {

double TwipsPerPixel(int axis) {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, axis) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return platform::TwipsPerPixelAt(dpi);
}

}  // namespace

double Win32Screen::WidthTwips() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }

double Win32Screen::HeightTwips() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }

// The system DPI holds for the whole session, and reading it takes a device
// context, which is slow under Wine 8.0; the fish model asks on every step.
// Right on Windows too (the system DPI changes only at sign-in), so it stays.
double Win32Screen::TwipsPerPixelX() {
  static const double twipsPerPixel = TwipsPerPixel(LOGPIXELSX);
  return twipsPerPixel;
}

double Win32Screen::TwipsPerPixelY() {
  static const double twipsPerPixel = TwipsPerPixel(LOGPIXELSY);
  return twipsPerPixel;
}

}  // namespace quill::win32
