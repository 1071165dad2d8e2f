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

}  // namespace quill::testing
