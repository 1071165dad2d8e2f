#pragma once

#include <windows.h>

#include <atomic>

namespace quill::platform {

enum class KeyVerdict { Pass, Swallow, SwallowAsCtrlEsc, SwallowAsKeyPress };

struct KeyEvent {
  DWORD virtualKey;
  bool pressed;  // false: released
  bool alt;
  bool ctrl;
  bool shift;
};

// Posted to the guarded window for a key that the guard withheld from the
// system but that the saver must see as a key press (a Windows key).
inline constexpr UINT kGuardKeyPressMessage = WM_APP + 0x51;

// What the guard does with a key event: swallows Alt+Tab, Alt+Esc, Ctrl+Esc
// and the Windows keys, marks the press of Ctrl+Esc so the saver window
// hears of it as its hot key, and the press of a Windows key so it hears of
// it as a key. Everything else passes, Ctrl+Shift+Esc among them: like
// Ctrl+Alt+Del it belongs to the system.
KeyVerdict JudgeKey(const KeyEvent& key);

// A low-level keyboard hook that keeps the task-switching keys from the
// system while the saver runs. It runs on a thread of its own, so a busy
// user-interface thread (a password check takes a second) never makes the
// system wait on it or drop it. Ctrl+Esc reaches `window` as a WM_HOTKEY
// message with MOD_CONTROL and VK_ESCAPE in lParam, a Windows key as
// kGuardKeyPressMessage with the key in wParam. One per process.
class TaskSwitchGuard {
 public:
  TaskSwitchGuard() = default;
  ~TaskSwitchGuard() { Set(false, nullptr); }
  TaskSwitchGuard(const TaskSwitchGuard&) = delete;
  TaskSwitchGuard& operator=(const TaskSwitchGuard&) = delete;

  // On: starts the hook's thread and returns once the hook is in place.
  // Off: removes the hook and waits for its thread to end.
  void Set(bool on, HWND window);

 private:
  static DWORD WINAPI Run(void* ready);

  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace quill::platform
