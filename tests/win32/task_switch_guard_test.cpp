#include "win32/task_switch_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "typed_keys.h"

namespace quill::win32 {
namespace {

using testing::Type;

// A low-level hook of its own, on a thread of its own, installed before the
// guard: what it sees is what the guard let through to the rest of the system.
class KeyObserver {
 public:
  KeyObserver() {
    thread_ = std::thread([this] {
      MSG message;
      PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
      self_ = this;
      hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &Hook, GetModuleHandleW(nullptr), 0);
      threadId_ = GetCurrentThreadId();
      ready_ = true;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      UnhookWindowsHookEx(hook_);
    });
    while (!ready_) std::this_thread::yield();
  }
  ~KeyObserver() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  bool Hooked() const { return hook_ != nullptr; }
  bool Saw(DWORD virtualKey) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::find(seen_.begin(), seen_.end(), virtualKey) != seen_.end();
  }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const std::lock_guard<std::mutex> lock(self_->mutex_);
      self_->seen_.push_back(reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline KeyObserver* self_ = nullptr;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  HHOOK hook_ = nullptr;
  DWORD threadId_ = 0;
  std::mutex mutex_;
  std::vector<DWORD> seen_;
};

TEST(TaskSwitchGuardTest, HoldsTheKeysWhileTheUserInterfaceThreadIsBusy) {
  KeyObserver observer;
  ASSERT_TRUE(observer.Hooked());
  const testing::WindowInFront inFront;
  ASSERT_TRUE(inFront.InFront());
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  TaskSwitchGuard guard;
  guard.Set(true, window);

  std::thread typist([] {
    Type({{VK_MENU, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_MENU, false}});
    Type({{VK_LWIN, true}, {VK_LWIN, false}, {VK_RWIN, true}, {VK_RWIN, false}});
    Type({{VK_F15, true}, {VK_F15, false}});  // passes: shows the observer is listening
  });
  Sleep(2000);  // this thread, which owns the window, answers nothing meanwhile
  typist.join();

  for (int i = 0; i < 100 && !observer.Saw(VK_F15); ++i) Sleep(20);
  EXPECT_TRUE(observer.Saw(VK_F15));
  EXPECT_TRUE(observer.Saw(VK_MENU));
  EXPECT_FALSE(observer.Saw(VK_TAB));
  EXPECT_FALSE(observer.Saw(VK_LWIN));
  EXPECT_FALSE(observer.Saw(VK_RWIN));

  // Each Windows key reached the window as one key press, nothing else came.
  std::vector<WPARAM> pressed;
  MSG message;
  while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
    if (message.message == kGuardKeyPressMessage) pressed.push_back(message.wParam);
  }
  EXPECT_EQ(pressed, (std::vector<WPARAM>{VK_LWIN, VK_RWIN}));

  guard.Set(false, nullptr);
  DestroyWindow(window);
}

}  // namespace
}  // namespace quill::win32
