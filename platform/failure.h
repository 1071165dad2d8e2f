#pragma once

#include <stdexcept>

namespace quill::platform {

// A platform operation that could not be carried out. The start-up skips the
// step it happened in; the saver's closing resumes the saver.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Leaves a trace of a failure that was caught and got over, where a
// developer can see it (the debugger's output on Windows, stderr natively).
// Defined by the adapter.
void ReportFailure(const Failure& failure) noexcept;

}  // namespace quill::platform
