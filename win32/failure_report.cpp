#include <string>

#include "platform/failure.h"
#include "win32/wide_text.h"

namespace quill::platform {

// A debugger or DebugView shows it; with neither, it costs next to nothing.
void ReportFailure(const Failure& failure) noexcept {
  try {
    const std::wstring text =
        L"Quillmere: " + win32::ToWide(failure.what(), CP_UTF8).value_or(L"(a failure)") + L"\n";
    OutputDebugStringW(text.c_str());
  } catch (...) {  // out of memory: no trace, rather than an end
  }
}

}  // namespace quill::platform
