#include "password/change_password_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "dialogs/password_layouts.h"
#include "fake/fake_form_host.h"
#include "fake/fake_platform.h"
#include "password/password_store.h"

namespace quill::password {
namespace {

using ::testing::ElementsAre;
using testing::FakeFormHost;
using ::testing::IsEmpty;

constexpr char kWrongOld[] =
    "ShowMessageBox(Change Password,The value for Old Password is not correct.\r\r"
    "Check your screen saver password, and then try again.)";
constexpr char kNoMatch[] =
    "ShowMessageBox(Change Password,The Values for New Password and Retype New\r"
    "Password do not match.\r\rTry again.)";

class ChangePasswordFormTest : public ::testing::Test {
 protected:
  ChangePasswordFormTest() { values.settings.IniFile = "C:\\Savers\\corvelss.ini"; }

  // A verifier of one iteration, so the tests stay fast.
  void SetPassword(const std::string& text) {
    ASSERT_TRUE(store.StorePassword(text));
    fake.calls.clear();
  }

  void Open() {
    window = std::make_unique<FakeFormHost>(dialogs::kPasswordLayout);
    form = std::make_unique<ChangePasswordForm>(store, fake);
    window->Open(*form);
  }

  // Enabled states as "old,new boxes,new labels": each 1 on, 0 off, ? when a pair disagrees.
  std::string States() const {
    const auto pair = [this](const char* a, const char* b) {
      const bool first = window->State(a).enabled;
      return first != window->State(b).enabled ? '?' : first ? '1' : '0';
    };
    return {pair("txtOld", "lblOld"), ',', pair("txtNew", "txtRetype"), ',',
            pair("lblNew", "lblRetype")};
  }

  std::vector<std::string> MessageBoxes() const {
    std::vector<std::string> shown;
    for (const std::string& call : window->calls) {
      if (call.rfind("ShowMessageBox(", 0) == 0) shown.push_back(call);
    }
    return shown;
  }

  testing::FakePlatform fake;
  password::ProcessValues values;
  PasswordStore store{values, fake, 1};
  std::unique_ptr<FakeFormHost> window;
  std::unique_ptr<ChangePasswordForm> form;
};

struct StateCase {
  const char* name;
  bool passwordSet;
  std::function<void(FakeFormHost&)> act;
  const char* states;  // txtOld+lblOld, txtNew+txtRetype, lblNew+lblRetype
};
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class EnabledStateTest : public ChangePasswordFormTest,
                         public ::testing::WithParamInterface<StateCase> {};

TEST_P(EnabledStateTest, FollowsTheOldBoxAndTheMessages) {
  if (GetParam().passwordSet) SetPassword("Coral");
  Open();
  GetParam().act(*window);
  EXPECT_EQ(States(), GetParam().states);
  EXPECT_FALSE(window->closed());
}

void Nothing(FakeFormHost&) {}

INSTANTIATE_TEST_SUITE_P(
    Situations, EnabledStateTest,
    ::testing::Values(StateCase{"OpenedWithPassword", true, Nothing, "1,0,0"},
                      StateCase{"OpenedWithoutPassword", false, Nothing, "0,1,1"},
                      StateCase{"OldTyped", true, [](FakeFormHost& w) { w.Type("txtOld", "c"); },
                                "1,1,1"},
                      StateCase{"OldErased", true,
                                [](FakeFormHost& w) {
                                  w.Type("txtOld", "co");
                                  w.Erase("txtOld");
                                },
                                "1,0,0"},
                      StateCase{"AfterWrongOldMessage", true,
                                [](FakeFormHost& w) {
                                  w.Type("txtOld", "Reef");
                                  w.Click("cmdOK");
                                },
                                "1,1,0"},
                      StateCase{"AfterNoMatchMessage", true,
                                [](FakeFormHost& w) {
                                  w.Type("txtOld", "Coral");
                                  w.Type("txtNew", "Kelp");
                                  w.Click("cmdOK");
                                },
                                "1,1,1"},
                      StateCase{"OldTypedAgainAfterWrongOld", true,
                                [](FakeFormHost& w) {
                                  w.Type("txtOld", "Reef");
                                  w.Click("cmdOK");
                                  w.Type("txtOld", "x");
                                },
                                "1,1,1"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChangePasswordFormTest, WrongOldPasswordShowsOnlyTheFirstMessageAndKeepsTheOldText) {
  SetPassword("Coral");
  Open();
  EXPECT_EQ(window->focus(), "txtOld");
  window->Type("txtOld", "Reef");
  window->Type("txtNew", "Kelp");
  window->Type("txtRetype", "Shell");
  window->onMessageBox = [this](const std::string&, const std::string&) {
    EXPECT_EQ(window->State("txtNew").text, "Kelp");  // emptied only after the box
  };
  window->Click("cmdOK");

  EXPECT_THAT(MessageBoxes(), ElementsAre(kWrongOld));
  EXPECT_EQ(window->State("txtOld").text, "Reef");
  EXPECT_EQ(window->State("txtNew").text, "");
  EXPECT_EQ(window->State("txtRetype").text, "");
  EXPECT_EQ(window->focus(), "txtOld");
  // The old text is selected: the next key replaces it.
  window->PressKey(0, 'C');
  EXPECT_EQ(window->State("txtOld").text, "C");
  EXPECT_THAT(fake.CallsStartingWith("WriteString"), IsEmpty());  // nothing stored
}

TEST_F(ChangePasswordFormTest, DifferingNewTextsAreEmptiedWithTheFocusInTheNewBox) {
  SetPassword("Coral");
  Open();
  window->Type("txtOld", "cORAL");  // another letter case passes
  window->Type("txtNew", "Kelp");
  window->Type("txtRetype", "Kelp ");
  window->PressKey(platform::kVkReturn, '\r');

  EXPECT_THAT(MessageBoxes(), ElementsAre(kNoMatch));
  EXPECT_EQ(window->State("txtOld").text, "cORAL");
  EXPECT_EQ(window->State("txtNew").text, "");
  EXPECT_EQ(window->State("txtRetype").text, "");
  EXPECT_EQ(window->focus(), "txtNew");
  EXPECT_FALSE(window->closed());
  EXPECT_THAT(fake.CallsStartingWith("WriteString"), IsEmpty());
}

TEST_F(ChangePasswordFormTest, WithNoPasswordSetTheNewOneIsStoredAndBecomesTheOldOne) {
  Open();
  EXPECT_EQ(window->focus(), "txtNew");
  window->Type("txtNew", "Blue Fish");
  window->Type("txtRetype", "BLUE fish");  // differing only in letter case passes
  window->Click("cmdOK");

  EXPECT_THAT(MessageBoxes(), IsEmpty());
  EXPECT_TRUE(window->closed());
  EXPECT_EQ(fake.CallsStartingWith("WriteString").size(), 1u);
  EXPECT_TRUE(store.PasswordMatches("blue FISH"));

  // Opened again in the same run, it asks for that password as the old one.
  Open();
  EXPECT_EQ(States(), "1,0,0");
  window->Type("txtOld", "Blue Fish");
  window->Click("cmdOK");
  EXPECT_THAT(MessageBoxes(), IsEmpty());
  EXPECT_TRUE(window->closed());
  EXPECT_FALSE(store.PasswordIsSet());  // both new boxes were empty: removed
  EXPECT_EQ(fake.CallsStartingWith("WriteString").back(),
            "WriteString(C:\\Savers\\corvelss.ini,Quillmere,Password,)");
}

TEST_F(ChangePasswordFormTest, CancelAfterFailedAttemptsStoresNothing) {
  SetPassword("Coral");
  const std::string stored = values.settings.Password;
  for (const auto& cancel : std::vector<std::function<void(FakeFormHost&)>>{
           [](FakeFormHost& w) { w.Click("cmdCancel"); },
           [](FakeFormHost& w) { w.PressKey(platform::kVkEscape, 27); }}) {
    Open();
    window->Type("txtOld", "Reef");
    window->Click("cmdOK");
    window->Type("txtOld", "Coral");
    window->Type("txtNew", "Kelp");
    window->Click("cmdOK");
    cancel(*window);
    EXPECT_EQ(MessageBoxes().size(), 2u);
    EXPECT_TRUE(window->closed());
  }
  EXPECT_EQ(values.settings.Password, stored);
  EXPECT_THAT(fake.CallsStartingWith("WriteString"), IsEmpty());
}

// A password the file did not take is not in force: the user is told
// where it could not be saved, and the dialog stays open.
TEST_F(ChangePasswordFormTest, SaysSoWhenNoFileTakesTheNewPassword) {
  SetPassword("Coral");
  const std::string stored = values.settings.Password;
  fake.unwritable = {values.settings.IniFile};
  Open();
  window->Type("txtOld", "Coral");
  window->Type("txtNew", "Kelp");
  window->Type("txtRetype", "Kelp");
  window->Click("cmdOK");
  EXPECT_THAT(MessageBoxes(),
              ElementsAre("ShowMessageBox(Change Password,The change was not saved.\r\r"
                          "The settings file could not be written:\rC:\\Savers\\corvelss.ini)"));
  EXPECT_FALSE(window->closed());
  EXPECT_EQ(values.settings.Password, stored);
  EXPECT_TRUE(store.PasswordMatches("coral"));
}

TEST_F(ChangePasswordFormTest, WherePolicyKeepsThePasswordOffItSaysSoAndClosesUnchanged) {
  SetPassword("old");
  values.settings.Locked = {"PWProtected"};
  Open();
  EXPECT_THAT(MessageBoxes(),
              ElementsAre("ShowMessageBox(Change Password,Your organisation has turned the "
                          "screen saver's password off.\r\rNo password can be set here, and "
                          "nothing was changed.)"));
  EXPECT_TRUE(window->closed());
  EXPECT_THAT(fake.CallsStartingWith("WriteString"), IsEmpty());
  EXPECT_TRUE(store.PasswordMatches("old"));
}

}  // namespace
}  // namespace quill::password
