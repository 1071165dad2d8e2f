#include "app/task_switch_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32_numbers.h"

namespace quill::app {
namespace {

constexpr int kVkMenu = 0x12;  // Alt
constexpr int kVkDelete = 0x2E;
constexpr int kVkShift = 0x10;
constexpr bool kOtherInFront = true;

TEST(JudgeKeyTest, SwallowsOnlyTheTaskSwitchingKeys) {
  struct Case {
    const char* name = nullptr;
    KeyEvent key;
    KeyVerdict verdict = KeyVerdict::Pass;
  };
  const Case cases[] = {
      {"Alt+Tab", {platform::kVkTab, true, true, false, false}, KeyVerdict::Swallow},
      {"Tab", {platform::kVkTab, true, false, false, false}, KeyVerdict::Pass},
      {"Alt+Esc", {platform::kVkEscape, true, true, false, false}, KeyVerdict::Swallow},
      {"Ctrl+Esc down",
       {platform::kVkEscape, true, false, true, false},
       KeyVerdict::SwallowAsCtrlEsc},
      {"Ctrl+Esc up", {platform::kVkEscape, false, false, true, false}, KeyVerdict::Swallow},
      {"Ctrl+Shift+Esc", {platform::kVkEscape, true, false, true, true}, KeyVerdict::Pass},
      {"Esc", {platform::kVkEscape, true, false, false, false}, KeyVerdict::Pass},
      {"left Windows key",
       {platform::kVkLWin, true, false, false, false},
       KeyVerdict::SwallowAsKeyPress},
      {"right Windows key",
       {platform::kVkRWin, true, false, true, false},
       KeyVerdict::SwallowAsKeyPress},
      {"right Windows key up",
       {platform::kVkRWin, false, false, false, false},
       KeyVerdict::Swallow},
      {"Alt", {kVkMenu, true, true, false, false}, KeyVerdict::Pass},
      {"Ctrl+Alt+Del", {kVkDelete, true, true, true, false}, KeyVerdict::Pass},
      // With another program in front, nothing typed reaches it.
      {"a letter, another program in front",
       {'R', true, false, false, false, kOtherInFront},
       KeyVerdict::SwallowAsKeyPress},
      {"a letter up, another program in front",
       {'R', false, false, false, false, kOtherInFront},
       KeyVerdict::Swallow},
      {"Shift, another program in front",
       {kVkShift, true, false, false, true, kOtherInFront},
       KeyVerdict::SwallowAsKeyPress},
      {"Ctrl+Esc, another program in front",
       {platform::kVkEscape, true, false, true, false, kOtherInFront},
       KeyVerdict::SwallowAsCtrlEsc},
      {"Alt+Tab, another program in front",
       {platform::kVkTab, true, true, false, false, kOtherInFront},
       KeyVerdict::Swallow},
      {"a letter, the saver in front", {'R', true, false, false, false}, KeyVerdict::Pass},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeKey(c.key), c.verdict) << c.name;
}

TEST(KeyJudgeTest, SwallowsAReleaseOnlyWhereItSwallowedThePress) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> events;  // the last one's release is judged
    KeyVerdict release;
  };
  const KeyEvent letter{'R', true};
  const KeyEvent letterOther{'R', true, false, false, false, kOtherInFront};
  const KeyEvent letterUpOther{'R', false, false, false, false, kOtherInFront};
  const KeyEvent win{platform::kVkLWin, true};
  const KeyEvent winUp{platform::kVkLWin, false};
  const Case cases[] = {
      // Pressed with the saver in front, released with another program in front.
      {"a press that passed", {letter, letterUpOther}, KeyVerdict::Pass},
      {"a press that was swallowed", {letterOther, letterUpOther}, KeyVerdict::Swallow},
      {"a Windows key", {win, winUp}, KeyVerdict::Swallow},
      {"a press from before the guard", {winUp}, KeyVerdict::Pass},
      {"a repeat that passed after a swallowed press",
       {letterOther, letter, letterUpOther},
       KeyVerdict::Pass},
      {"only once: the next release has no press", {win, winUp, winUp}, KeyVerdict::Pass},
  };
  for (const Case& c : cases) {
    KeyJudge judge;
    KeyVerdict last = KeyVerdict::Pass;
    for (const KeyEvent& key : c.events) last = judge.Judge(key);
    EXPECT_EQ(last, c.release) << c.name;
  }
}

}  // namespace
}  // namespace quill::app
