#include "win32/foreign_messages.h"

#include <algorithm>
#include <array>

namespace quill::win32 {

namespace {

struct SystemMessage {
  UINT message;
  // Sent only from within this thread's own calls (CreateWindowEx,
  // SetWindowPos), never by another thread. InSendMessageEx names the
  // message this thread is answering, so the rule also drops these when a
  // call of ours makes them while it answers another thread's message: no
  // window is created, nor moved to another monitor, in such an answer.
  bool ownThreadOnly;
};

// The destruction is not among the own thread's: a window is destroyed from
// another thread when its parent there goes (the settings page's preview, a
// hosted aquarium) or when a close sent from there ends it, and that real
// end must reach the window.
constexpr std::array<SystemMessage, 6> kSystemMessages{{
    {WM_NCCREATE, true},
    {WM_CREATE, true},
    {WM_DESTROY, false},
    {WM_NCDESTROY, false},
    {WM_DPICHANGED, true},
    // The system's power notifications come from a thread of its own.
    {WM_POWERBROADCAST, false},
}};

const SystemMessage* Find(UINT message) {
  const auto* found =
      std::find_if(kSystemMessages.begin(), kSystemMessages.end(),
                   [message](const SystemMessage& known) { return known.message == message; });
  return found != kSystemMessages.end() ? found : nullptr;
}

LRESULT CALLBACK Screen(int code, WPARAM removal, LPARAM lParam) {
  // Dropped in place: a loop that takes it finds a message that does nothing.
  if (code == HC_ACTION) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (Forged(*message)) message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace

bool Forged(const MSG& message) {
  const SystemMessage* known = Find(message.message);
  if (known == nullptr) return false;
  // Of the power events, only a setting's change carries a pointer.
  return message.message != WM_POWERBROADCAST || message.wParam == PBT_POWERSETTINGCHANGE;
}

bool SentFromAnotherThread(UINT message) {
  const SystemMessage* known = Find(message);
  return known != nullptr && known->ownThreadOnly && InSendMessageEx(nullptr) != ISMEX_NOSEND;
}

PostedForgeryScreen::PostedForgeryScreen()
    : hook_(SetWindowsHookExW(WH_GETMESSAGE, &Screen, nullptr, GetCurrentThreadId())) {}

PostedForgeryScreen::~PostedForgeryScreen() {
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
}

}  // namespace quill::win32
