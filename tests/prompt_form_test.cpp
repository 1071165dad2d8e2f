/*
 * Opens the password prompt in a fake window host and checks its starting state and the outcome it
 * leaves behind. The fixture ties together a fake platform, the shared values, a password store
 * and the form; the form reports through PromptResult in those values, where the tests read it
 * once the window has closed. The parameterised suite sets a password, opens the window, applies
 * one action and then checks the outcome, the closing and the stopped timer. The password has to
 * be in place before the action submits an entry.
 */
#include "password/prompt_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "dialogs/password_layouts.h"
#include "fake/fake_form_host.h"
#include "fake/fake_platform.h"
#include "password/password_store.h"

namespace quill::password {
namespace {

using testing::FakeFormHost;

class PromptFormTest : public ::testing::Test {
 protected:
  // The password as a verifier of one iteration, so the tests stay fast.
  void SetPassword(const std::string& text) { ASSERT_TRUE(store.StorePassword(text)); }

  testing::FakePlatform fake;
  password::ProcessValues values;
  // Built from values and fake, and used in turn by the form, so the declarations have to keep
  // this order.
  PasswordStore store{values, fake, 1};
  FakeFormHost window{dialogs::kEnterPassLayout};
  PromptForm form{values, store, fake};
};

TEST_F(PromptFormTest, OpensCentredTopmostWithItsTimerAndTheFocusInThePasswordBox) {
  values.PromptResult = password::kPromptWrong;  // left over from an earlier prompt
  window.Open(form);
  EXPECT_TRUE(window.CentredOn(fake.widthTwips, fake.heightTwips));
  EXPECT_EQ(window.caption(), "Quillmere Screen Saver");
  EXPECT_TRUE(window.topmost());
  EXPECT_TRUE(window.TimerRunning("Timer1"));
  // Opening clears the old outcome, so a result read later can only come from this prompt.
  EXPECT_EQ(values.PromptResult, password::kPromptNone);
  EXPECT_EQ(window.focus(), "txtPassword");
  EXPECT_FALSE(window.closed());
}

struct CloseCase {
  const char* name;
  const char* password;  // "" for none set
  std::function<void(FakeFormHost&)> act;
  // One of the kPrompt values, read from values.PromptResult after the window has closed.
  std::int16_t outcome;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class PromptOutcomeTest : public PromptFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PromptOutcomeTest, ClosesOnceWithTheOutcomeAndItsTimerStopped) {
  // Goes through StorePassword for "" too, which leaves no password set.
  SetPassword(GetParam().password);
  window.Open(form);
  GetParam().act(window);
  EXPECT_TRUE(window.closed());
  EXPECT_FALSE(window.TimerRunning("Timer1"));
  EXPECT_EQ(values.PromptResult, GetParam().outcome);
}

// Keys as they reach the focused password box when the prompt has just opened.
void Keys(FakeFormHost& window, const std::string& text) {
  // The key code is 0, so only the character carries the text. Unlike Type, this names no control:
  // the text reaches the password box only if opening the prompt gave it the focus.
  for (const char c : text) window.PressKey(0, c);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, PromptOutcomeTest,
    ::testing::Values(CloseCase{"RightPasswordOk", "Fish Tank",
                                [](FakeFormHost& w) {
                                  // Names the box, so this case does not depend on the focus.
                                  w.Type("txtPassword", "Fish Tank");
                                  w.Click("Exit");
                                },
                                password::kPromptAccepted},
                      CloseCase{"TypedAtOnceThenEnter", "Fish Tank",
                                [](FakeFormHost& w) {
                                  // Each letter has the opposite case to the stored "Fish Tank",
                                  // and still has to be accepted.
                                  Keys(w, "fISH tANK");
                                  w.PressKey(platform::kVkReturn, '\r');
                                },
                                password::kPromptAccepted},
                      CloseCase{"LeadingBlankIsWrong", "Fish Tank",
                                [](FakeFormHost& w) {
                                  // The entry is not trimmed: " Fish Tank" is another text than
                                  // "Fish Tank", although both would look much the same to a user.
                                  Keys(w, " Fish Tank");
                                  w.PressKey(platform::kVkReturn, '\r');
                                },
                                password::kPromptWrong},
                      CloseCase{"TrailingBlankIsWrong", "Fish Tank",
                                [](FakeFormHost& w) {
                                  Keys(w, "Fish Tank ");
                                  w.Click("Exit");
                                },
                                password::kPromptWrong},
                      CloseCase{"NoneSetEmptyAccepted", "",
                                [](FakeFormHost& w) { w.PressKey(platform::kVkReturn, '\r'); },
                                password::kPromptAccepted},
                      CloseCase{"NoneSetAnyCharacterWrong", "",
                                [](FakeFormHost& w) {
                                  // With no password set a single blank is already wrong; only an
                                  // empty entry is accepted.
                                  Keys(w, " ");
                                  w.Click("Exit");
                                },
                                password::kPromptWrong},
                      CloseCase{"CancelButton", "Fish Tank",
                                [](FakeFormHost& w) {
                                  // The right password is in the box, yet the outcome is
                                  // cancelled: an entry is judged only when it is submitted with
                                  // OK or Enter.
                                  Keys(w, "Fish Tank");
                                  w.Click("Command1");
                                },
                                password::kPromptCancelled},
                      CloseCase{"Escape", "Fish Tank",
                                [](FakeFormHost& w) { w.PressKey(platform::kVkEscape, 27); },
                                password::kPromptCancelled},
                      // Typing does not restart the 30 seconds, and a right password left unsent
                      // counts for nothing.
                      CloseCase{"TimerAfterTyping", "Fish Tank",
                                [](FakeFormHost& w) {
                                  Keys(w, "Fish Tank");
                                  EXPECT_TRUE(w.FireTimer("Timer1"));
                                },
                                password::kPromptCancelled},
                      CloseCase{"ClosedFromOutside", "Fish Tank",
                                [](FakeFormHost& w) { w.CloseFromOutside(); },
                                password::kPromptCancelled}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PromptFormTest, APlainTextPasswordFromTheSettingsFileMatchesInAnyCase) {
  // Put straight into the settings, since SetPassword would turn it into a verifier. The store
  // compares against the current values, so it need not be told of the change.
  values.settings.Password = "Guppy";
  window.Open(form);
  // Swaps the case of every letter in "Guppy".
  window.Type("txtPassword", "gUPPY");
  window.Click("Exit");
  EXPECT_EQ(values.PromptResult, password::kPromptAccepted);
}

}  // namespace
}  // namespace quill::password
