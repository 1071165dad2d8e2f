/*
 * Answers the program's questions about its own process and passes cursor, hot key and window
 * calls on to the system. CommandLine and ProgramDirectory both start from ModulePath but treat
 * its failure differently: the first hands it to ReportFailure and works without a path, the
 * second lets the Failure reach its caller. The instance lock is made by the first
 * AnotherInstanceRunning and closed by the destructor.
 */
#include "win32/win32_system.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "platform/failure.h"
#include "win32/app_data_folder.h"
#include "win32/wide_text.h"
#ifdef QUILL_STEP_LOG
#include "win32/step_log.h"
#endif

namespace quill::win32 {

namespace {

constexpr wchar_t kInstanceLockName[] = L"Local\\Quillmere.SaverInstance";
constexpr DWORD kLongestPath = 32768;  // characters, the longest the system takes

HWND ToHwnd(platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }

// The program file's full path. Throws Failure when the system cannot tell.
std::wstring ModulePath() {
  // A result equal to the buffer size means the path was cut. A path of 300 characters fills the
  // first 260, returns 260, and fits after one doubling to 520.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw platform::Failure("GetModuleFileNameW");
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    // Cut short: the buffer was too small.
    if (path.size() >= kLongestPath) throw platform::Failure("GetModuleFileNameW: path too long");
    path.resize(path.size() * 2);
  }
}

// The 8.3 form of `path`; nothing where the volume keeps no short names.
std::optional<std::wstring> ShortPath(const std::wstring& path) {
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);  // with the terminator
  if (size == 0) return std::nullopt;
  std::wstring shortPath(size, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // Success gives the length without the terminator, so a value of `size` or more means the path
  // now needs more room than the first call said.
  if (length == 0 || length >= size) return std::nullopt;
  shortPath.resize(length);
  return shortPath;
}

}  // namespace

Win32System::Win32System(platform::WindowHandle saverWindow) : saverWindow_(ToHwnd(saverWindow)) {}

Win32System::~Win32System() {
  if (instanceLock_ != nullptr) CloseHandle(instanceLock_);
}

bool Win32System::AnotherInstanceRunning() {
  // Asked once and remembered: a second CreateMutexW would find this object's own lock and report
  // another instance.
  if (!anotherInstance_) {
    SetLastError(ERROR_SUCCESS);
    instanceLock_ = CreateMutexW(nullptr, FALSE, kInstanceLockName);
    // A lock that could not be created counts as no other instance.
    anotherInstance_ = instanceLock_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return *anotherInstance_;
}

std::string Win32System::CommandLine() {
  std::vector<std::wstring> paths;
  try {
    paths.push_back(ModulePath());
  } catch (const platform::Failure& failure) {
    platform::ReportFailure(failure);
  }
  // The short form too, which a host may have been given for it.
  if (!paths.empty()) {
    if (std::optional<std::wstring> shortPath = ShortPath(paths.front())) {
      paths.push_back(*std::move(shortPath));
    }
  }
  return Narrow(app::ArgumentsOf(GetCommandLineW(), paths), CP_ACP);
}

std::string Win32System::ProgramDirectory() {
  std::wstring path = ModulePath();
  const std::size_t separator = path.find_last_of(L"\\/");
  path.resize(separator == std::wstring::npos ? 0 : separator);
  return Narrow(path, CP_UTF8);
}

std::string Win32System::UserDataDirectory() { return RoamingAppDataFolder(); }

void Win32System::EndProgram() {
#ifdef QUILL_STEP_LOG
  steplog::Write(ProgramDirectory());
#endif
  // Ends the process without unwinding the stack, so the destructors of the callers' local objects
  // do not run; the system closes the lock's handle.
  ExitProcess(0);
}

std::uint32_t Win32System::GetVersion() { return ::GetVersion(); }

void Win32System::SystemParametersInfoA(unsigned action, int uiParam) {
  // Some actions write the former value through this pointer; it is dropped, and there is room for
  // a BOOL only.
  BOOL previous = FALSE;
  ::SystemParametersInfoA(action, static_cast<UINT>(uiParam), &previous, 0);
}

void Win32System::RegisterHotKey(platform::WindowHandle window, int id, unsigned modifiers,
                                 unsigned virtualKey) {
  ::RegisterHotKey(ToHwnd(window), id, modifiers, virtualKey);
}

// The result is the system's display counter, not a flag: the cursor shows while it is 0 or more.
int Win32System::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

platform::WindowHandle Win32System::GetForegroundWindow() {
  return reinterpret_cast<platform::WindowHandle>(::GetForegroundWindow());
}

bool Win32System::IsWindow(platform::WindowHandle window) {
  return ::IsWindow(ToHwnd(window)) != FALSE;
}

void Win32System::SetForegroundWindow(platform::WindowHandle window) {
  ::SetForegroundWindow(ToHwnd(window));
}

void Win32System::SetTaskSwitchGuard(bool on) { guard_.Set(on, saverWindow_); }

}  // namespace quill::win32
