#include "win32/forms/form_window.h"

#include "win32/forms/form_painter.h"

// How the window system's messages reach the form's handlers.

namespace quill::win32::forms {

namespace {

using platform::ControlKind;

// Posted to itself on the loss of the activation to another program, so
// that the foreground is looked at once the switch has settled.
constexpr UINT kCheckForegroundMessage = WM_APP + 0x54;

// Shift 1, Ctrl 2, Alt 4, as the forms' key handlers see them.
int ShiftState() {
  // GetKeyState is negative while a key is down, as of the message being handled; Shift with Ctrl
  // gives 1 | 2 = 3.
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

}  // namespace

LRESULT FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_HSCROLL:
      if (lParam != 0) OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return OnControlColour(message, wParam, lParam);
    case DM_GETDEFID:
      // Asked by the dialog manager when Enter is pressed away from a button.
      for (const Item& item : items_) {
        if (item.layout->isDefault && item.window != nullptr && IsWindowEnabled(item.window)) {
          return MAKELRESULT(item.id, DC_HASDEFID);
        }
      }
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE && holdsForeground_) PostMessageW(hwnd_, kCheckForegroundMessage, 0, 0);
      return 0;
    case kCheckForegroundMessage:
      KeepForeground();
      return 0;
    case WM_TIMER:
      if (Item* timer = ById(static_cast<int>(wParam)); timer != nullptr && timer->timerRunning) {
        Guard([&] { handler_.OnTimer(timer->name); });
      }
      return 0;
    case WM_CLOSE:
      // Closed from outside (Alt+F4, the end of the session): the form ends as on any close.
      Close();
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, gdi_->Brush(layout_.background));
      return 1;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_DPICHANGED:
      // Only the system's own reaches here (foreign_messages.h): its
      // rectangle is one the system made.
      if (lParam != 0) {
        ChangeDpi(LOWORD(wParam), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      }
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void FormWindow::OnCommand(int id, int code) {
  // Tested before the lookup, so an item with this id would never be found by ById.
  if (id == IDCANCEL) {  // Esc, from the dialog manager
    for (Item& item : items_) {
      if (item.layout->isCancel) return Click(item);
    }
    return;
  }
  Item* item = ById(id);
  if (item == nullptr) return;
  switch (code) {
    case BN_CLICKED:
      // The code alone is not enough: BN_CLICKED is 0, which other controls' notifications also
      // use, a static's click among them.
      if (item->layout->kind == platform::ControlKind::PushButton ||
          item->layout->kind == platform::ControlKind::CheckBox ||
          item->layout->kind == platform::ControlKind::OptionButton) {
        Click(*item);
      }
      break;
    case BN_SETFOCUS:
    case EN_SETFOCUS:
      ShowDefaultButton();
      Guard([&] { handler_.OnGotFocus(item->name); });
      break;
    case EN_CHANGE:
      Guard([&] { handler_.OnChange(item->name); });
      break;
  }
}

void FormWindow::Click(Item& item) {
  // Esc arrives here without a look at the button's state, so a disabled one is turned away; once
  // closing is requested, no further click reaches the handler.
  if (item.window == nullptr || !IsWindowEnabled(item.window) || closeRequested_) return;
  Guard([&] { handler_.OnClick(item.name); });
}

// The push button with the focus gets the default border, and with the focus elsewhere the
// layout's default button does. The modal loop calls this after each message the dialog manager
// takes, so it has to be cheap when nothing has changed.
void FormWindow::ShowDefaultButton() {
  const Item* focusedItem = ByWindow(GetFocus());
  const HWND focused =
      focusedItem != nullptr && focusedItem->layout->kind == platform::ControlKind::PushButton
          ? focusedItem->window
          : nullptr;
  for (const Item& item : items_) {
    if (item.layout->kind != platform::ControlKind::PushButton || item.window == nullptr) continue;
    const bool isDefault = focused != nullptr ? item.window == focused : item.layout->isDefault;
    const LONG_PTR style = GetWindowLongPtrW(item.window, GWL_STYLE);
    // Only the type bits are replaced: a plain button's 0 becomes 1 as default, and the other
    // style bits stay.
    const LONG_PTR wanted = (style & ~BS_TYPEMASK) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // Sent only on a difference, because TRUE makes the button redraw.
    if (wanted != style) SendMessageW(item.window, BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
  }
}

void FormWindow::OnScroll(HWND bar, int code) {
  Item* item = ByWindow(bar);
  if (item == nullptr) return;
  const platform::ScrollRange& range = item->layout->scroll;
  int position = GetScrollPos(bar, SB_CTL);
  switch (code) {
    case SB_LINELEFT:
      position -= range.smallStep;
      break;
    case SB_LINERIGHT:
      position += range.smallStep;
      break;
    case SB_PAGELEFT:
      position -= range.largeStep;
      break;
    case SB_PAGERIGHT:
      position += range.largeStep;
      break;
    case SB_LEFT:
      position = range.min;
      break;
    case SB_RIGHT:
      position = range.max;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(bar, SB_CTL, &info);
      // Read from the bar because the message carries only 16 bits of the position, and
      // GetScrollPos does not follow the thumb during a drag.
      position = info.nTrackPos;
      break;
    }
    default:
      // SB_ENDSCROLL ends here, so letting go of the bar sets no value a second time.
      return;
  }
  SetValueOf(*item, position);
}

LRESULT FormWindow::OnControlColour(UINT message, WPARAM wParam, LPARAM lParam) {
  const Item* item = ByWindow(reinterpret_cast<HWND>(lParam));
  // Text boxes keep the system's colours unless their row gives others.
  if (item == nullptr || (item->layout->kind == platform::ControlKind::TextBox &&
                          item->layout->background.source == platform::Colour::Source::Inherit &&
                          item->layout->foreground.source == platform::Colour::Source::Inherit)) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
  HDC dc = reinterpret_cast<HDC>(wParam);
  const platform::Colour background = BackgroundOf(*item->layout);
  // The colour behind the letters and the brush returned below come from the same background, so
  // the text shows no box of another shade.
  SetBkColor(dc, ColourRef(background, GetSysColor(COLOR_BTNFACE)));
  SetTextColor(dc, TextColourOf(*item->layout));
  return reinterpret_cast<LRESULT>(gdi_->Brush(background));
}

void FormWindow::OnActivate(bool active) {
  if (!active) {
    // Remembered, so that the focus comes back here after a message box or another window.
    HWND focused = GetFocus();
    // IsChild leaves out the form itself and other windows, so an earlier remembered control is
    // kept then.
    if (focused != nullptr && IsChild(hwnd_, focused)) focus_ = focused;
    return;
  }
  // With nothing remembered, or the control since disabled, the first item in items_ order that
  // can take the focus gets it.
  if (focus_ == nullptr || !IsWindowEnabled(focus_)) {
    focus_ = nullptr;
    for (const Item& item : items_) {
      if (item.window != nullptr && item.layout->TakesFocus() && IsWindowEnabled(item.window)) {
        focus_ = item.window;
        break;
      }
    }
  }
  // Setting the focus can send a focus notification at once, so OnGotFocus may run before
  // OnActivate.
  if (focus_ != nullptr) ::SetFocus(focus_);
  Guard([&] { handler_.OnActivate(); });
}

void FormWindow::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  // Later entries are painted over earlier ones.
  for (const std::size_t index : paintOrder_) {
    const Item& item = items_[index];
    const platform::Control& control = *item.layout;
    HBRUSH background = nullptr;
    if (control.kind == platform::ControlKind::Shape) {
      // A shape without a background of its own keeps a null brush, where another control would
      // get the one from BackgroundOf.
      if (control.background.source != platform::Colour::Source::Inherit) {
        background = gdi_->Brush(control.background);
      }
    } else if (!control.transparent) {
      background = gdi_->Brush(BackgroundOf(control));
    }
    const PaintedItem painted{&control,   item.rect,         item.enabled,
                              &item.text, FontOf(item),      TextColourOf(control),
                              background, item.picture.get()};
    PaintItem(dc, painted);
  }
  EndPaint(hwnd_, &paint);
}

// False means the key is swallowed: the loop then skips translation too, so a swallowed key press
// yields no character message.
bool FormWindow::PreviewKey(MSG& message) {
  if (!layout_.keyPreview || !bound_) return true;
  // The system keys too: Alt+letter would otherwise press a button by its mnemonic.
  const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool character = message.message == WM_CHAR || message.message == WM_SYSCHAR;
  if (!keyDown && !character) return true;
  // The loop takes messages for the whole thread, so those for other windows pass untouched.
  if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)) return true;
  int code = static_cast<int>(message.wParam);
  if (keyDown) {
    int shift = ShiftState();
    Guard([&] { handler_.OnKeyDown(code, shift); });
  } else {
    Guard([&] { handler_.OnKeyPress(code); });
  }
  if (code == 0) return false;
  // The handler's code replaces the key: 97 changed to 65 types A for a.
  message.wParam = static_cast<WPARAM>(code);
  return true;
}

}  // namespace quill::win32::forms
