#include "win32/safe_point.h"

#include <utility>

namespace quill::win32 {

namespace {

// One saver per process, on one thread.
std::function<void()>& Work() {
  static std::function<void()> work;
  return work;
}

}  // namespace

void SetSafePoint(std::function<void()> work) { Work() = std::move(work); }

void RunSafePoint() {
  if (Work()) Work()();
}

}  // namespace quill::win32
