#pragma once

#include <windows.h>

#include <optional>

#include "platform/system.h"
#include "win32/task_switch_guard.h"

namespace quill::win32 {

// The process and the system-wide calls, through kernel32 and user32.
class Win32System final : public platform::System {
 public:
  // `saverWindow` is where the task-switch guard reports Ctrl+Esc.
  explicit Win32System(platform::WindowHandle saverWindow);
  ~Win32System() override;
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  // Holds a named lock for the user's session from the first call until this
  // object ends; true when another holder had it first.
  bool AnotherInstanceRunning() override;
  std::string CommandLine() override;
  std::string ProgramDirectory() override;
  std::string UserDataDirectory() override;
  [[noreturn]] void EndProgram() override;

  std::uint32_t GetVersion() override;
  void SystemParametersInfoA(unsigned action, int uiParam) override;
  void RegisterHotKey(platform::WindowHandle window, int id, unsigned modifiers,
                      unsigned virtualKey) override;
  int ShowCursor(bool show) override;
  platform::WindowHandle GetForegroundWindow() override;
  bool IsWindow(platform::WindowHandle window) override;
  void SetForegroundWindow(platform::WindowHandle window) override;
  void SetTaskSwitchGuard(bool on) override;

 private:
  HWND saverWindow_;
  HANDLE instanceLock_ = nullptr;
  std::optional<bool> anotherInstance_;
  TaskSwitchGuard guard_;
};

}  // namespace quill::win32
