/*
 * Runs the notice form inside a fake window host and checks how it opens, which keys it lets
 * through and what closes it. The fixture builds a fake screen, a host for the error layout and
 * the form afresh for each test. The key filter is tested by calling the form's handlers directly,
 * and the rest goes through the host, where the form has to be opened before a key, click or timer
 * tick is sent. The closing cases share one body and differ only in the action they apply to the
 * open window.
 */
#include "password/notice_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "dialogs/password_layouts.h"
#include "fake/fake_form_host.h"
#include "fake/fake_platform.h"

namespace quill::password {
namespace {

using testing::FakeFormHost;

class NoticeFormTest : public ::testing::Test {
 protected:
  testing::FakePlatform screen;
  FakeFormHost window{dialogs::kErrorLayout};
  // Built from screen, so it has to stay declared after it.
  NoticeForm form{screen};
};

TEST_F(NoticeFormTest, OpensWithItsTimerCaptionCentredAndTopmost) {
  window.Open(form);
  EXPECT_TRUE(window.TimerRunning("Timer1"));
  EXPECT_EQ(window.caption(), "Quillmere Screen Saver");
  EXPECT_TRUE(window.CentredOn(screen.widthTwips, screen.heightTwips));
  EXPECT_TRUE(window.topmost());
  EXPECT_EQ(window.focus(), "cmdOK");
}

TEST_F(NoticeFormTest, KeyPreviewDropsEveryKeyAndCharacterButEnterAndEsc) {
  const struct {
    int key, shift, character;
    bool kept;
  } cases[] = {
      {'A', 1, 'A', false},
      {'1', 0, '1', false},
      {platform::kVkSpace, 0, ' ', false},
      {9, 0, '\t', false},
      {112, 2, 0, false},  // Tab; F1 with Ctrl
      {platform::kVkReturn, 0, '\r', true},
      {platform::kVkEscape, 4, 27, true},
  };
  for (const auto& c : cases) {
    // The handlers change their arguments in place, so they get copies and the table keeps the
    // values to compare with. A dropped 'A' with shift 1 comes back as 0, 0 and 0, while Escape
    // keeps its shift 4 and its character 27.
    int key = c.key;
    int shift = c.shift;
    int character = c.character;
    form.OnKeyDown(key, shift);
    form.OnKeyPress(character);
    EXPECT_EQ(key, c.kept ? c.key : 0) << c.key;
    EXPECT_EQ(shift, c.kept ? c.shift : 0) << c.key;
    EXPECT_EQ(character, c.kept ? c.character : 0) << c.key;
  }
}

TEST_F(NoticeFormTest, KeysTypedOnNeitherCloseItNorPressOk) {
  window.Open(form);
  // With the focus on OK, an unfiltered Space would press it.
  const int keys[][2] = {{'A', 'a'}, {'7', '7'}, {platform::kVkSpace, ' '}, {9, '\t'}};
  for (const auto& key : keys) window.PressKey(key[0], key[1]);
  EXPECT_FALSE(window.closed());
}

struct CloseCase {
  const char* name;
  // Gets the host with the form already open.
  std::function<void(FakeFormHost&)> act;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class NoticeCloseTest : public NoticeFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(NoticeCloseTest, ClosesWithItsTimerStopped) {
  window.Open(form);
  GetParam().act(window);
  EXPECT_TRUE(window.closed());
  EXPECT_FALSE(window.TimerRunning("Timer1"));
}

INSTANTIATE_TEST_SUITE_P(
    Closes, NoticeCloseTest,
    ::testing::Values(
        CloseCase{"Enter", [](FakeFormHost& w) { w.PressKey(platform::kVkReturn, '\r'); }},
        CloseCase{"Escape", [](FakeFormHost& w) { w.PressKey(platform::kVkEscape, 27); }},
        CloseCase{"Click", [](FakeFormHost& w) { w.Click("cmdOK"); }},
        CloseCase{"Timer", [](FakeFormHost& w) { EXPECT_TRUE(w.FireTimer("Timer1")); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quill::password
