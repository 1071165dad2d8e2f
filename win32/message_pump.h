#pragma once

#include <functional>
#include <optional>

#include "win32/frame_timer.h"

namespace quill::win32 {

// Handles every message waiting for this thread, painting included, and
// returns. When it meets the program's own request to quit it stops there
// and returns its exit code; a quit another program posted is dropped.
std::optional<int> DispatchWaitingMessages();

// The event loop: messages as they come, onTick each time the frame timer
// falls due (never from inside a dispatch), and onIdle before each wait.
// Returns the exit code of the program's own request to quit.
int RunMessageLoop(FrameTimer& timer, const std::function<void()>& onTick,
                   const std::function<void()>& onIdle);

}  // namespace quill::win32
