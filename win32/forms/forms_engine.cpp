#include "win32/forms/forms_engine.h"

#include <optional>
#include <utility>

#include "platform/failure.h"
#include "win32/forms/form_window.h"
#include "win32/safe_point.h"

namespace quill::win32::forms {

namespace {

// Messages until the form asks to close; the request to quit, if one comes, is returned.
std::optional<int> RunUntilClosed(FormWindow& window) {
  while (!window.CloseRequested()) {
    RunSafePoint();
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got < 0) break;
    if (!window.PreviewKey(message)) continue;
    // Tab order, Enter for the default button, Esc for the cancel button, Alt+letter mnemonics.
    if (IsDialogMessageW(window.Handle(), &message)) {
      window.ShowDefaultButton();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return std::nullopt;
}

// The window the form is to be shown above: the form it was opened from;
// else the outer owner while it is a window (the settings page's window, or
// the primary monitor's saver window, whichever monitor's window is active);
// else the thread's active window. Never the desktop: disabled, it would
// take every click.
HWND OwnerOf(platform::WindowHandle outerOwner) {
  HWND active = GetActiveWindow();
  if (IsFormWindow(active)) return active;
  HWND outer = reinterpret_cast<HWND>(outerOwner);
  // A settings page may name one of its child windows: only a top-level
  // window can own the form, and disabling the child alone would leave the
  // page's own buttons live under it.
  if (outer != nullptr && IsWindow(outer)) outer = GetAncestor(outer, GA_ROOT);
  if (outer != nullptr && IsWindow(outer) && outer != GetDesktopWindow()) return outer;
  return active;
}

// Whether the owner is the outer owner and a window of this thread.
bool IsOurs(HWND owner, platform::WindowHandle outerOwner) {
  return owner != nullptr && owner == reinterpret_cast<HWND>(outerOwner) &&
         GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId();
}

}  // namespace

void Win32FormsEngine::BringForward() {
  if (!open_.empty()) TakeForeground(open_.back(), ask_);
}

void Win32FormsEngine::ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) {
  HWND owner = OwnerOf(outerOwner_);
  FormWindow window(layout, form, screen_, owner);
  if (window.Handle() == nullptr) {
    throw platform::Failure("cannot create " + std::string(layout.name));
  }
  window.Load();
  std::optional<int> quit;
  if (!window.CloseRequested()) {
    // An outer form may hold the owner disabled already; it gives it back itself.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner) != FALSE;
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    open_.push_back(window.Handle());
    window.Show(ask_);
    quit = RunUntilClosed(window);
    open_.pop_back();
    // Enabled again before the form goes, so the activation falls back to it.
    if (ownerWasEnabled || IsOurs(owner, outerOwner_)) EnableWindow(owner, TRUE);
  }
  window.Unload();
  if (owner != nullptr && GetActiveWindow() == window.Handle()) SetActiveWindow(owner);
  if (quit) PostQuitMessage(*quit);
}

}  // namespace quill::win32::forms
