#pragma once

#include <string>

namespace quill::testing {

// What platform::ReportFailure writes while one of these lives: stderr in the
// native build, the debugger's output in the Windows one.
class FailureTrace {
 public:
  FailureTrace();
  ~FailureTrace();
  FailureTrace(const FailureTrace&) = delete;
  FailureTrace& operator=(const FailureTrace&) = delete;

  // What was written since it began; once.
  std::string Written();

 private:
  void* handler_ = nullptr;
  bool read_ = false;
};

}  // namespace quill::testing
