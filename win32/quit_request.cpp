#include "win32/quit_request.h"

#include "win32/windows_api.h"

namespace quill::win32 {

namespace {

// Each thread has its own queue and its own loops.
thread_local std::optional<int> t_requested;

}  // namespace

void RequestQuit(int exitCode) {
  t_requested = exitCode;
  PostQuitMessage(exitCode);
}

std::optional<int> OwnQuit() {
  const std::optional<int> requested = t_requested;
  t_requested.reset();
  return requested;
}

}  // namespace quill::win32
