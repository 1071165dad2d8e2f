#include "dialogs/about_form.h"

#include <gtest/gtest.h>

#include "dialogs/about_layout.h"
#include "fake/fake_form_host.h"
#include "fake/fake_platform.h"

namespace quill::dialogs {
namespace {

using testing::FakeFormHost;

// "OK" is neither default nor cancel: only pressing it closes the dialog.
TEST(AboutFormTest, OpensCentredIgnoresEscAndClosesOnOk) {
  const struct {
    const char* name;
    int key, character;
  } closers[] = {{"Enter", platform::kVkReturn, '\r'}, {"Space", platform::kVkSpace, ' '}};
  for (const auto& closer : closers) {
    SCOPED_TRACE(closer.name);
    testing::FakePlatform screen;
    FakeFormHost window(kAboutLayout);
    AboutForm form(screen);
    window.Open(form);
    EXPECT_EQ(window.caption(), "About Corvel Technology");
    EXPECT_TRUE(window.CentredOn(screen.widthTwips, screen.heightTwips));
    EXPECT_EQ(window.focus(), "cmdOk");
    window.PressKey(platform::kVkEscape, 27);
    EXPECT_FALSE(window.closed());
    window.PressKey(closer.key, closer.character);
    EXPECT_TRUE(window.closed());
  }
}

// The version line names the product's version and this build's word size.
TEST(AboutFormTest, NamesTheVersionAndTheBuildsWordSize) {
  testing::FakePlatform screen;
  FakeFormHost window(kAboutLayout);
  AboutForm form(screen);
  window.Open(form);
  EXPECT_EQ(window.Text("Label9"), sizeof(void*) == 8 ? "Quillmere v2.0 - 64 bit version"
                                                      : "Quillmere v2.0 - 32 bit version");
}

}  // namespace
}  // namespace quill::dialogs
