#include "app/task_switch_keys.h"

#include "platform/win32_numbers.h"

namespace quill::app {

namespace {

KeyVerdict TaskSwitchVerdict(const KeyEvent& key) {
  switch (key.virtualKey) {
    case platform::kVkLWin:
    case platform::kVkRWin:
      return key.pressed ? KeyVerdict::SwallowAsKeyPress : KeyVerdict::Swallow;
    case platform::kVkTab:
      return key.alt ? KeyVerdict::Swallow : KeyVerdict::Pass;
    case platform::kVkEscape:
      if (key.alt) return KeyVerdict::Swallow;
      if (key.ctrl && !key.shift) {
        return key.pressed ? KeyVerdict::SwallowAsCtrlEsc : KeyVerdict::Swallow;
      }
      return KeyVerdict::Pass;
    default:
      return KeyVerdict::Pass;
  }
}

}  // namespace

KeyVerdict JudgeKey(const KeyEvent& key) {
  const KeyVerdict verdict = TaskSwitchVerdict(key);
  if (verdict != KeyVerdict::Pass || !key.otherProgramInFront) return verdict;
  return key.pressed ? KeyVerdict::SwallowAsKeyPress : KeyVerdict::Swallow;
}

}  // namespace quill::app
