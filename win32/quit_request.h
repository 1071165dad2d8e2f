#pragma once

#include <optional>

namespace quill::win32 {

// Any program may post WM_QUIT to a window or to the thread of ours, so a
// message loop ends only on the quit the program asked for itself, here.

// Asks this thread's message loops to end with `exitCode` (PostQuitMessage,
// which also ends a modal loop of the system's on the way out).
void RequestQuit(int exitCode);

// For a WM_QUIT a loop took from the queue: the exit code when the program
// asked to quit, which the request is then used up by; nothing when another
// program posted it, and the loop drops it and goes on.
std::optional<int> OwnQuit();

}  // namespace quill::win32
