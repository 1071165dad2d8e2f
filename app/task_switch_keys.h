#pragma once

#include <bitset>

namespace quill::app {

enum class KeyVerdict { Pass, Swallow, SwallowAsCtrlEsc, SwallowAsKeyPress };

struct KeyEvent {
  int virtualKey = 0;
  bool pressed = false;  // false: released
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  // A window of another program holds the foreground: the key would go there.
  bool otherProgramInFront = false;
};

// What the task-switch guard does with a key event while the saver runs:
// swallows Alt+Tab, Alt+Esc, Ctrl+Esc and the Windows keys, marks the press
// of Ctrl+Esc so the saver hears of it as its hot key, and the press of a
// Windows key so it hears of it as a key. Everything else passes,
// Ctrl+Shift+Esc among them: like Ctrl+Alt+Del it belongs to the system.
// With another program in front no key passes: what is typed over the saver
// (a password) must never reach it, and its press is a key for the saver.
KeyVerdict JudgeKey(const KeyEvent& key);

// JudgeKey over a run of key events: a release is swallowed only if its
// press was. A release swallowed after its press went through would leave
// the key down in the system's key state after the saver ends; one whose
// press came before the guard passes too.
class KeyJudge {
 public:
  KeyVerdict Judge(const KeyEvent& key);

 private:
  std::bitset<256> swallowedDown_;  // by virtual key: its last press was swallowed
};

}  // namespace quill::app
