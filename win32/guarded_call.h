#pragma once

#include "platform/failure.h"

namespace quill::win32 {

// Runs work the system called into (a window or timer procedure). Nothing it
// throws crosses back into the system, which may drop it silently and go on
// with the program half way through a change; a platform failure leaves a
// trace. Thrown, the work is abandoned and the program goes on as it is.
template <typename Work>
void RunGuarded(Work&& work) noexcept {
  try {
    work();
  } catch (const platform::Failure& failure) {
    platform::ReportFailure(failure);
  } catch (...) {
  }
}

}  // namespace quill::win32
