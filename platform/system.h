#pragma once

#include <cstdint>
#include <string>

#include "platform/window_handle.h"

namespace quill::platform {

// The process and the system-wide calls the entry and the lock make.
class System {
 public:
  virtual ~System() = default;

  virtual bool AnotherInstanceRunning() = 0;
  // The program's arguments without its own name.
  virtual std::string CommandLine() = 0;
  // The folder that holds the program file (UTF-8, no trailing separator).
  virtual std::string ProgramDirectory() = 0;
  // The user's own folder for application data, kept apart from the program
  // (UTF-8, no trailing separator). Throws Failure when the system names none.
  virtual std::string UserDataDirectory() = 0;
  // Ends the program at once: no window sees another event.
  [[noreturn]] virtual void EndProgram() = 0;

  virtual std::uint32_t GetVersion() = 0;
  // SystemParametersInfoA(action, uiParam, &previous, 0); the previous state is not kept.
  virtual void SystemParametersInfoA(unsigned action, int uiParam) = 0;
  virtual void RegisterHotKey(WindowHandle window, int id, unsigned modifiers,
                              unsigned virtualKey) = 0;
  // Raises or lowers the cursor display count by one; returns the new count.
  virtual int ShowCursor(bool show) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  // Whether `window` names a window that exists (of any program).
  virtual bool IsWindow(WindowHandle window) = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;

  // While on, the task-switching key combinations (Alt+Tab, Alt+Esc, Ctrl+Esc,
  // the Windows keys) are swallowed system-wide; Ctrl+Esc reaches the saver
  // window as its hot-key message instead.
  virtual void SetTaskSwitchGuard(bool on) = 0;
};

}  // namespace quill::platform
