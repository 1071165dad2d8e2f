#pragma once

#include <stdexcept>

namespace quill::platform {

// A platform operation that could not be carried out. The start-up skips the
// step it happened in; the saver's closing resumes the saver.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace quill::platform
