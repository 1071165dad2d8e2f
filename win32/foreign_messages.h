#pragma once

#include "win32/windows_api.h"

namespace quill::win32 {

// Messages that tell a window what the system did to it: that it is being
// made or destroyed, that its DPI changed (with a pointer to the rectangle
// to take), that a power setting changed (with a pointer to the setting).
// The system sends them; any program can post them to any window, or send
// them from a thread of its own, with whatever numbers it likes. Those are
// forgeries: acted on, they end the saver or read memory at a made-up
// address.

// Whether a message taken from the queue is one the system never posts.
bool Forged(const MSG& message);

// Whether the message the window procedure is in is one that only this
// thread's own calls send, coming from another thread.
bool SentFromAnotherThread(UINT message);

// While it lives, the forgeries posted to this thread are dropped before
// any message loop dispatches them: the program's own loops, and the
// system's modal ones (a message box, a window being dragged) alike.
class PostedForgeryScreen {
 public:
  PostedForgeryScreen();
  ~PostedForgeryScreen();
  PostedForgeryScreen(const PostedForgeryScreen&) = delete;
  PostedForgeryScreen& operator=(const PostedForgeryScreen&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace quill::win32
