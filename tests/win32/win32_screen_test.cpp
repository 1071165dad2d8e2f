#include "win32/win32_screen.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace quill::win32 {
namespace {

// Wine's display runs at the default 96 dpi: 15 twips per pixel.
TEST(Win32ScreenTest, MeasuresTheDisplayInTwips) {
  Win32Screen screen;
  EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX(), 15);
  EXPECT_DOUBLE_EQ(screen.TwipsPerPixelY(), 15);
  EXPECT_DOUBLE_EQ(screen.WidthTwips(), GetSystemMetrics(SM_CXSCREEN) * 15.0);
  EXPECT_DOUBLE_EQ(screen.HeightTwips(), GetSystemMetrics(SM_CYSCREEN) * 15.0);
}

}  // namespace
}  // namespace quill::win32
