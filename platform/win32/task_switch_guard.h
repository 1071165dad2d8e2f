#pragma once

#include <windows.h>

namespace quill::platform {

enum class KeyVerdict { Pass, Swallow, SwallowAsCtrlEsc };

struct KeyEvent {
  DWORD virtualKey;
  bool pressed;  // false: released
  bool alt;
  bool ctrl;
  bool shift;
};

// What the guard does with a key event: swallows Alt+Tab, Alt+Esc, Ctrl+Esc
// and the Windows keys, and marks the press of Ctrl+Esc so the saver window
// hears of it. Everything else passes, Ctrl+Shift+Esc among them: like
// Ctrl+Alt+Del it belongs to the system.
KeyVerdict JudgeKey(const KeyEvent& key);

// A low-level keyboard hook that keeps the task-switching keys from the
// system while the saver runs. Ctrl+Esc reaches `window` as a WM_HOTKEY
// message with MOD_CONTROL and VK_ESCAPE in lParam. One per process.
class TaskSwitchGuard {
 public:
  TaskSwitchGuard() = default;
  ~TaskSwitchGuard() { Set(false, nullptr); }
  TaskSwitchGuard(const TaskSwitchGuard&) = delete;
  TaskSwitchGuard& operator=(const TaskSwitchGuard&) = delete;

  void Set(bool on, HWND window);
};

}  // namespace quill::platform
