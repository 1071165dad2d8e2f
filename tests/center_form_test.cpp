#include "dialogs/center_form.h"

#include <gtest/gtest.h>

#include "dialogs/password_layouts.h"
#include "fake/fake_form_host.h"
#include "fake/fake_platform.h"

namespace quill::dialogs {
namespace {

TEST(CenterFormTest, CentresTheOuterWindowOnTheScreenKeepingHalfTwips) {
  testing::FakePlatform screen;  // 9600 x 7200 twips
  testing::FakeFormHost window(kEnterPassLayout);
  window.outerWidthTwips = 4335;
  window.outerHeightTwips = 1095;
  CenterForm(window, screen);
  EXPECT_DOUBLE_EQ(window.leftTwips, 2632.5);
  EXPECT_DOUBLE_EQ(window.topTwips, 3052.5);

  // Larger than the screen: the window's top-left lies off the screen.
  window.outerWidthTwips = 12000;
  CenterForm(window, screen);
  EXPECT_DOUBLE_EQ(window.leftTwips, -1200);
}

}  // namespace
}  // namespace quill::dialogs
