#include "win32/win32_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "typed_keys.h"
#include "win32/wide_text.h"

namespace quill::win32 {
namespace {

TEST(Win32SystemTest, OnlyTheFirstHolderOfTheInstanceLockIsAlone) {
  auto first = std::make_unique<Win32System>(0);
  auto second = std::make_unique<Win32System>(0);
  EXPECT_FALSE(first->AnotherInstanceRunning());
  EXPECT_TRUE(second->AnotherInstanceRunning());
  EXPECT_TRUE(second->AnotherInstanceRunning());  // asked again, same answer
  first.reset();
  second.reset();
  EXPECT_FALSE(Win32System(0).AnotherInstanceRunning());  // the lock ends with its holders
}

TEST(Win32SystemTest, ProgramDirectoryHoldsTheProgramAndHasNoTrailingSeparator) {
  Win32System system(0);
  const std::string directory = system.ProgramDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_NE(directory.back(), '\\');
  const std::string program = directory + "\\quill_tests.exe";
  EXPECT_NE(GetFileAttributesA(program.c_str()), INVALID_FILE_ATTRIBUTES) << program;
}

TEST(Win32SystemTest, UserDataDirectoryIsTheRoamingApplicationDataFolder) {
  wchar_t expected[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", expected, MAX_PATH), 0u);
  EXPECT_EQ(Win32System(0).UserDataDirectory(), Narrow(expected, CP_UTF8));
}

using testing::Type;

// Hot-key messages for `window` that arrive while this thread pumps, until
// done(seen) holds or `limit` has passed.
template <typename Done>
std::vector<MSG> Pump(HWND window, std::chrono::milliseconds limit, Done done) {
  std::vector<MSG> seen;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end && !done(seen)) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.hwnd == window && message.message == WM_HOTKEY) seen.push_back(message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return seen;
}

// Types Ctrl+Esc on another thread while this one pumps; returns the hot-key
// messages the window got by the time the keys were all typed and, for a
// message that may still be on its way, a moment more.
std::vector<MSG> TypeCtrlEsc(HWND window) {
  std::atomic<bool> typed{false};
  std::thread typist([&typed] {
    Type({{VK_CONTROL, true}, {VK_ESCAPE, true}, {VK_ESCAPE, false}, {VK_CONTROL, false}});
    typed = true;
  });
  // Generous: a loaded machine may be slow to type.
  std::vector<MSG> seen =
      Pump(window, std::chrono::seconds(10), [&](const std::vector<MSG>&) { return typed.load(); });
  typist.join();
  const std::vector<MSG> late =
      Pump(window, std::chrono::milliseconds(200), [](const std::vector<MSG>&) { return false; });
  seen.insert(seen.end(), late.begin(), late.end());
  return seen;
}

TEST(Win32SystemTest, TaskSwitchGuardTurnsCtrlEscIntoTheWindowsHotKeyMessage) {
  const testing::WindowInFront inFront;
  ASSERT_TRUE(inFront.InFront());
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  Win32System system(reinterpret_cast<platform::WindowHandle>(window));
  system.SetTaskSwitchGuard(true);
  const std::vector<MSG> guarded = TypeCtrlEsc(window);
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].lParam, MAKELPARAM(MOD_CONTROL, VK_ESCAPE));

  system.SetTaskSwitchGuard(false);
  EXPECT_TRUE(TypeCtrlEsc(window).empty());
  DestroyWindow(window);
}

}  // namespace
}  // namespace quill::win32
