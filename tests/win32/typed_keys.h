#pragma once

#include <windows.h>

#include <initializer_list>
#include <utility>

namespace quill::testing {

// Types keys through the system's input, as a keyboard would: each a virtual
// key and whether it goes down (true) or up.
inline void Type(std::initializer_list<std::pair<WORD, bool>> keys) {
  for (const auto& [key, pressed] : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = pressed ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
  }
}

// A window of the tests' own in front for as long as it lives: the
// task-switch guard lets no key through to another program's window.
class WindowInFront {
 public:
  WindowInFront()
      : window_(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"in front", WS_POPUP | WS_VISIBLE, 0, 0,
                                40, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    // The window manager's answer may come a moment later: taken again until it has.
    for (int i = 0; i < 20; ++i) {
      SetForegroundWindow(window_);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(20);
    }
  }
  ~WindowInFront() { DestroyWindow(window_); }
  WindowInFront(const WindowInFront&) = delete;
  WindowInFront& operator=(const WindowInFront&) = delete;
  bool InFront() const { return window_ != nullptr && GetForegroundWindow() == window_; }

 private:
  HWND window_;
};

}  // namespace quill::testing
