/*
 * Turns a control's description into a Win32 child window. ClassOf maps the kind and flags to a
 * window class and styles, and a null class name marks a kind that has no window; IsWindowed tests
 * just that. CreateControlWindow builds on the same mapping, then sends the font and the settings
 * that styles cannot carry.
 */
#include "win32/forms/form_controls.h"

#include <commctrl.h>

#include "win32/forms/form_text.h"

namespace quill::win32::forms {

namespace {

using platform::ControlKind;

struct WindowClass {
  const wchar_t* name;
  DWORD style;
  DWORD exStyle;
};

// BS_NOTIFY: buttons report when they get the focus.
WindowClass ClassOf(const platform::Control& control) {
  switch (control.kind) {
    case platform::ControlKind::PushButton:
      return {WC_BUTTONW,
              static_cast<DWORD>((control.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                 BS_NOTIFY | WS_TABSTOP),
              0};
    case platform::ControlKind::CheckBox:
      return {WC_BUTTONW,
              static_cast<DWORD>(BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP |
                                 (control.flat ? BS_FLAT : 0)),
              0};
    // The system ticks it and clears the others of its group when clicked.
    case platform::ControlKind::OptionButton:
      // No WS_TABSTOP here: CreateControlWindow adds it to the button that starts the group.
      return {WC_BUTTONW,
              static_cast<DWORD>(BS_AUTORADIOBUTTON | BS_NOTIFY | (control.flat ? BS_FLAT : 0)), 0};
    case platform::ControlKind::TextBox:
      // A flat box gets a thin border, any other the sunken client edge.
      return {WC_EDITW,
              static_cast<DWORD>(ES_AUTOHSCROLL | WS_TABSTOP |
                                 (control.passwordChar != '\0' ? ES_PASSWORD : 0) |
                                 (control.flat ? WS_BORDER : 0)),
              control.flat ? 0u : static_cast<DWORD>(WS_EX_CLIENTEDGE)};
    case platform::ControlKind::HScrollBar:
      return {WC_SCROLLBARW, static_cast<DWORD>(SBS_HORZ | WS_TABSTOP), 0};
    default:
      return {nullptr, 0, 0};
  }
}

}  // namespace

bool IsWindowed(const platform::Control& control) { return ClassOf(control).name != nullptr; }

HWND CreateControlWindow(HWND parent, const platform::Control& control, const RECT& rect, int id,
                         HFONT font, bool startsGroup) {
  // Call this only for a windowed control: with a null class name the creation fails and the
  // result is nullptr.
  const WindowClass windowClass = ClassOf(control);
  DWORD style = WS_CHILD | WS_VISIBLE | windowClass.style | (control.disabled ? WS_DISABLED : 0);
  // The arrow keys move up to the next control with WS_GROUP, so the control after an option group
  // needs it too, or they would run on into it.
  if (startsGroup) style |= WS_GROUP;
  if (startsGroup && control.kind == platform::ControlKind::OptionButton) style |= WS_TABSTOP;
  HWND window = CreateWindowExW(
      windowClass.exStyle, windowClass.name, Widen(control.text).c_str(), style, rect.left,
      rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return nullptr;
  // The window does not take over the font, which must outlive it.
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  switch (control.kind) {
    case platform::ControlKind::TextBox:
      if (control.passwordChar != '\0') {
        // ES_PASSWORD alone would show the system's default mask character.
        SendMessageW(window, EM_SETPASSWORDCHAR, static_cast<WPARAM>(control.passwordChar), 0);
      }
      // 0 lifts the limit to the most the box can hold.
      SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(control.maxLength), 0);
      break;
    case platform::ControlKind::HScrollBar:
      // The range goes first, because a position outside the range in force is clamped to it.
      SetScrollRange(window, SB_CTL, control.scroll.min, control.scroll.max, FALSE);
      SetScrollPos(window, SB_CTL, control.scroll.min, FALSE);
      break;
    default:
      break;
  }
  return window;
}

}  // namespace quill::win32::forms
