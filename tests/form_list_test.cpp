#include "app/form_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/load_sequence.h"
#include "fake/fake_forms_engine.h"
#include "fake/fake_platform.h"
#include "saver/fish_model.h"
#include "saver/saver_form.h"

namespace quill::app {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeFormHost;
using testing::FakeFormsEngine;
using testing::FakePlatform;

// Every form of the system opened through the fake engine, the way a user
// would try it: each button and box clicked and each timer fired, for as
// long as the form stays open. A handler that names a control its layout
// lacks fails the test (the fake host checks every name).
class FormListTest : public ::testing::Test {
 protected:
  FormListTest() {
    engine.user = [](FakeFormHost& window) {
      // The default and cancel buttons last: they close the form.
      for (const bool closers : {false, true}) {
        for (const platform::Control& control : window.layout()) {
          if (window.closed()) return;
          if ((control.isDefault || control.isCancel) != closers) continue;
          const std::string name = platform::ControlName(control);
          switch (control.kind) {
            case platform::ControlKind::PushButton:
            case platform::ControlKind::CheckBox:
            case platform::ControlKind::OptionButton:
              if (window.State(name).enabled) window.Click(name);
              break;
            case platform::ControlKind::Timer:
              window.FireTimer(name);
              break;
            default:
              break;
          }
        }
      }
    };
  }

  FakePlatform fake;
  password::ProcessValues values;
  FakeFormsEngine engine;
  FormList forms{values, fake, fake, engine};
};

TEST_F(FormListTest, OpensEachFormOnItsLayout) {
  const struct {
    platform::Form form;
    const char* layout;
  } cases[] = {
      {platform::Form::PasswordPrompt, "frmEnterPass"},
      {platform::Form::WrongPasswordNotice, "frmError"},
      {platform::Form::ChangePassword, "frmPassword"},
      {platform::Form::About, "frmAbout"},
  };
  for (const auto& c : cases) {
    engine.shown.clear();
    forms.ShowModal(c.form);
    EXPECT_THAT(engine.shown, ElementsAre(c.layout));
  }
}

TEST_F(FormListTest, TheSettingsDialogOpensItsOwnFormsThroughTheList) {
  // The box is clicked before "Set Password...", which it enables.
  values.settings.PWProtected = false;
  forms.ShowModal(platform::Form::Setup);
  EXPECT_THAT(engine.shown, ::testing::Contains("frmPassword"));
  EXPECT_THAT(engine.shown, ::testing::Contains("frmAbout"));
  EXPECT_EQ(engine.shown.front(), "frmSetup");
}

// The saver is a window of its own kind (not a layout of the engine): it
// opens through the load sequence and its first activation.
TEST_F(FormListTest, TheSaverOpensAndItsFishSwim) {
  SystemLock lock{fake, forms};
  saver::FishModel fish{fake, fake, fake, values.settings};
  saver::SaverForm saver{{fake, fake, forms}, values, lock, {&fish}};
  fake.randoms = {0.5, 0.5};
  const LoadResult start =
      RunLoadSequence({fake, fake, fake, fake, forms, fake}, values, lock, saver.FirstActivate);
  ASSERT_EQ(start.start, Start::Saver);
  saver.OnActivate();
  EXPECT_EQ(fake.CallsStartingWith("ShowImage").size(), 1u);
  EXPECT_EQ(fake.CallsStartingWith("MoveImage").size(), 1u);
}

// "/a" where an administrator keeps the password off: the dialog says so
// and closes before anyone can type, and the file keeps what it held.
TEST_F(FormListTest, ChangePasswordModeChangesNothingWhilePolicyKeepsThePasswordOff) {
  SystemLock lock{fake, forms};
  saver::FishModel fish{fake, fake, fake, values.settings};
  saver::SaverForm saver{{fake, fake, forms}, values, lock, {&fish}};
  fake.commandLine = "/a";
  fake.profile["C:\\Savers\\corvelss.ini"]["Quillmere"] = {{"PWProtected", "True"},
                                                           {"Password", "old"}};
  fake.policy[platform::PolicyScope::User] = {{"PWProtected", std::uint32_t{0}}};
  bool typedInto = false;
  engine.user = [&](FakeFormHost&) { typedInto = true; };
  EXPECT_THROW(
      RunLoadSequence({fake, fake, fake, fake, forms, fake}, values, lock, saver.FirstActivate),
      testing::ProgramEnded);
  EXPECT_THAT(engine.shown, ElementsAre("frmPassword"));
  EXPECT_FALSE(typedInto);
  EXPECT_TRUE(fake.CallsStartingWith("WriteString").empty());
  EXPECT_EQ(values.settings.Password, "old");
}

}  // namespace
}  // namespace quill::app
