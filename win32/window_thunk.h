#pragma once

#include "platform/failure.h"
#include "win32/foreign_messages.h"
#include "win32/guarded_call.h"
#include "win32/windows_api.h"

namespace quill::win32 {

// The window procedure of a class whose windows each belong to one C++
// object, passed as the creation parameter: the object is kept with the
// window from WM_NCCREATE to WM_NCDESTROY, told Attached(window) and
// Detached() at those two, and handed every message between through
// OnMessage. A platform call that fails inside a handler abandons only that
// handler's work (RunGuarded). What only this thread's own calls send
// (creation, a change of DPI) is not taken from another thread.
template <typename Owner>
LRESULT CALLBACK OwnedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SentFromAnotherThread(message)) return 0;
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
  LRESULT result = 0;
  RunGuarded([&] { result = owner->OnMessage(message, wParam, lParam); });
  return result;
}

// A class of such windows: what its windows share.
struct OwnedWindowClass {
  const wchar_t* name = nullptr;
  UINT style = 0;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
};

// Registers the class of Owner's windows with the system, once a process, at
// its first window; returns its name for CreateWindowExW. Throws Failure
// when the system refuses it, and tries again at the next window.
template <typename Owner>
const wchar_t* RegisterOwnedWindowClass(const OwnedWindowClass& owned) {
  static const bool registered = [&owned] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = owned.style;
    windowClass.lpfnWndProc = &OwnedWindowProcedure<Owner>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = owned.cursor;
    windowClass.hbrBackground = owned.background;
    windowClass.lpszClassName = owned.name;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      throw platform::Failure("RegisterClassExW");
    }
    return true;
  }();
  (void)registered;
  return owned.name;
}

}  // namespace quill::win32
