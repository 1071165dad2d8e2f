#pragma once

#include <functional>

namespace quill::win32 {

// The one place where the saver's windows may change: the top of the event
// loop, the main loop's and every modal form's, never inside a dispatch or
// a yield. `work` runs there from now on; an empty one runs nothing.
void SetSafePoint(std::function<void()> work);
// Called by each event loop before it takes the next message.
void RunSafePoint();

}  // namespace quill::win32
