#pragma once

#include <windows.h>

#include <atomic>

#include "win32/program_numbers.h"

namespace quill::win32 {

// A low-level keyboard hook that keeps the task-switching keys from the
// system while the saver runs, and every key from another program that
// holds the foreground. It runs on a thread of its own, so a busy
// user-interface thread (a password check takes a second) never makes the
// system wait on it or drop it. Ctrl+Esc reaches `window` as a WM_HOTKEY
// message with MOD_CONTROL and VK_ESCAPE in lParam, a Windows key, or any
// key pressed while another program is in front, as kGuardKeyPressMessage
// with the key in wParam. One per process.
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

}  // namespace quill::win32
