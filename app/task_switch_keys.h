#pragma once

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

}  // namespace quill::app
