#include "platform/win32/task_switch_guard.h"

#include <gtest/gtest.h>

namespace quill::platform {
namespace {

TEST(TaskSwitchGuardTest, SwallowsOnlyTheTaskSwitchingKeys) {
  struct Case {
    const char* name;
    KeyEvent key;
    KeyVerdict verdict;
  };
  const Case cases[] = {
      {"Alt+Tab", {VK_TAB, true, true, false, false}, KeyVerdict::Swallow},
      {"Tab", {VK_TAB, true, false, false, false}, KeyVerdict::Pass},
      {"Alt+Esc", {VK_ESCAPE, true, true, false, false}, KeyVerdict::Swallow},
      {"Ctrl+Esc down", {VK_ESCAPE, true, false, true, false}, KeyVerdict::SwallowAsCtrlEsc},
      {"Ctrl+Esc up", {VK_ESCAPE, false, false, true, false}, KeyVerdict::Swallow},
      {"Ctrl+Shift+Esc", {VK_ESCAPE, true, false, true, true}, KeyVerdict::Pass},
      {"Esc", {VK_ESCAPE, true, false, false, false}, KeyVerdict::Pass},
      {"left Windows key", {VK_LWIN, true, false, false, false}, KeyVerdict::Swallow},
      {"right Windows key up", {VK_RWIN, false, false, false, false}, KeyVerdict::Swallow},
      {"Alt", {VK_MENU, true, true, false, false}, KeyVerdict::Pass},
      {"Ctrl+Alt+Del", {VK_DELETE, true, true, true, false}, KeyVerdict::Pass},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeKey(c.key), c.verdict) << c.name;
}

}  // namespace
}  // namespace quill::platform
