/*
 * Runs a thread's messages and the frame timer's ticks from one wait; the queue is drained after
 * every wake, a tick's included, so rapid ticks cannot starve input.
 */
#include "win32/message_pump.h"

#include <windows.h>

#include "win32/safe_point.h"

namespace quill::win32 {

std::optional<int> DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return std::nullopt;
}

int RunMessageLoop(FrameTimer& timer, const std::function<void()>& onTick,
                   const std::function<void()>& onIdle) {
  for (;;) {
    RunSafePoint();
    onIdle();
    // Asked for anew each round, since a timer restart may have closed the old handle.
    HANDLE waitable = timer.Waitable();
    const DWORD count = waitable != nullptr ? 1 : 0;
    // MWMO_INPUTAVAILABLE: wake for messages already in the queue too, not only new ones.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(count, &waitable, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // With no timer the count is 0 and a message itself wakes with WAIT_OBJECT_0; with one it
    // gives WAIT_OBJECT_0 + 1. Hence both tests.
    if (count == 1 && woke == WAIT_OBJECT_0) onTick();
    if (const std::optional<int> exitCode = DispatchWaitingMessages()) return *exitCode;
  }
}

}  // namespace quill::win32
