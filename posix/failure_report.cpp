#include <cstdio>

#include "platform/failure.h"

namespace quill::platform {

void ReportFailure(const Failure& failure) noexcept {
  std::fprintf(stderr, "Quillmere: %s\n", failure.what());
}

}  // namespace quill::platform
