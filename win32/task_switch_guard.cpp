#include "win32/task_switch_guard.h"

#include "app/task_switch_keys.h"
#include "win32/foreground.h"

namespace quill::win32 {

namespace {

// The hook procedure has no context argument, hence these two. The window is
// read on the hook's thread.
HHOOK g_hook = nullptr;
std::atomic<HWND> g_window{nullptr};
// Only on the hook's thread.
app::KeyJudge g_judge;

bool Down(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const app::KeyEvent event{static_cast<int>(key.vkCode),
                              wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN,
                              (key.flags & LLKHF_ALTDOWN) != 0 || Down(VK_MENU),
                              Down(VK_CONTROL),
                              Down(VK_SHIFT),
                              OtherProgramInFront()};
    switch (g_judge.Judge(event)) {
      case app::KeyVerdict::Pass:
        break;
      case app::KeyVerdict::SwallowAsCtrlEsc:
        PostMessageW(g_window.load(), WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL, VK_ESCAPE));
        return 1;
      case app::KeyVerdict::SwallowAsKeyPress:
        PostMessageW(g_window.load(), kGuardKeyPressMessage, key.vkCode, 0);
        return 1;
      case app::KeyVerdict::Swallow:
        return 1;
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

DWORD WINAPI TaskSwitchGuard::Run(void* ready) {
  // The queue first, so the request to stop can be posted to this thread.
  MSG message;
  PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  g_hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, GetModuleHandleW(nullptr), 0);
  const bool hooked = g_hook != nullptr;
  SetEvent(static_cast<HANDLE>(ready));
  if (!hooked) return 1;
  // Low-level hooks are called through this thread's message loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  return 0;
}

void TaskSwitchGuard::Set(bool on, HWND window) {
  g_window = window;
  if (on && thread_ == nullptr) {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (ready == nullptr) return;
    thread_ = CreateThread(nullptr, 0, &Run, ready, 0, &threadId_);
    if (thread_ != nullptr) {
      const HANDLE waited[] = {ready, thread_};
      WaitForMultipleObjects(2, waited, FALSE, INFINITE);
    }
    CloseHandle(ready);
  } else if (!on && thread_ != nullptr) {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    threadId_ = 0;
  }
}

}  // namespace quill::win32
