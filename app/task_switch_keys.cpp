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

KeyVerdict KeyJudge::Judge(const KeyEvent& key) {
  const std::size_t slot = static_cast<std::size_t>(key.virtualKey) % swallowedDown_.size();
  if (key.pressed) {
    const KeyVerdict verdict = JudgeKey(key);
    // A repeat that passes after a swallowed press leaves the key down
    // with the system: its release must pass too.
    swallowedDown_[slot] = verdict != KeyVerdict::Pass;
    return verdict;
  }
  const bool swallowed = swallowedDown_[slot];
  swallowedDown_[slot] = false;
  return swallowed ? KeyVerdict::Swallow : KeyVerdict::Pass;
}

}  // namespace quill::app
