#include "platform/win32/task_switch_guard.h"

namespace quill::platform {

namespace {

// The hook procedure has no context argument, hence these two.
HHOOK g_hook = nullptr;
HWND g_window = nullptr;

bool Down(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const KeyEvent event{key.vkCode, wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN,
                         (key.flags & LLKHF_ALTDOWN) != 0 || Down(VK_MENU), Down(VK_CONTROL),
                         Down(VK_SHIFT)};
    switch (JudgeKey(event)) {
      case KeyVerdict::Pass:
        break;
      case KeyVerdict::SwallowAsCtrlEsc:
        PostMessageW(g_window, WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL, VK_ESCAPE));
        return 1;
      case KeyVerdict::Swallow:
        return 1;
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

KeyVerdict JudgeKey(const KeyEvent& key) {
  switch (key.virtualKey) {
    case VK_LWIN:
    case VK_RWIN:
      return KeyVerdict::Swallow;
    case VK_TAB:
      return key.alt ? KeyVerdict::Swallow : KeyVerdict::Pass;
    case VK_ESCAPE:
      if (key.alt) return KeyVerdict::Swallow;
      if (key.ctrl && !key.shift) {
        return key.pressed ? KeyVerdict::SwallowAsCtrlEsc : KeyVerdict::Swallow;
      }
      return KeyVerdict::Pass;
    default:
      return KeyVerdict::Pass;
  }
}

void TaskSwitchGuard::Set(bool on, HWND window) {
  g_window = window;
  if (on && g_hook == nullptr) {
    g_hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, GetModuleHandleW(nullptr), 0);
  } else if (!on && g_hook != nullptr) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
}

}  // namespace quill::platform
