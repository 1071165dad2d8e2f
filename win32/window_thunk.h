#pragma once

#include "platform/failure.h"
#include "win32/windows_api.h"

namespace quill::win32 {

// The window procedure of a class whose windows each belong to one C++
// object, passed as the creation parameter: the object is kept with the
// window from WM_NCCREATE to WM_NCDESTROY, told Attached(window) and
// Detached() at those two, and handed every message between through
// OnMessage. A platform call that fails inside a handler abandons only that
// handler's work.
template <typename Owner>
LRESULT CALLBACK OwnedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->Attached(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    owner->Detached();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return owner->OnMessage(message, wParam, lParam);
  } catch (const platform::Failure&) {
    return 0;
  }
}

}  // namespace quill::win32
