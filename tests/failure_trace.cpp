#include "failure_trace.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quill::testing {

#ifdef _WIN32
namespace {

std::string& Caught() {
  static std::string text;
  return text;
}

// The debugger's output reaches a debugger as an exception, which a handler
// of the process sees first and may take: the wide form, or the 8-bit one
// that the wide one falls back to.
LONG CALLBACK TakeDebugOutput(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  constexpr DWORD kPrintWide = 0x4001000A;  // DBG_PRINTEXCEPTION_WIDE_C
  if (record.NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
  if (record.ExceptionCode == kPrintWide) {
    const auto* text = reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
    for (; *text != L'\0'; ++text) Caught() += static_cast<char>(*text);
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
    Caught() += reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

FailureTrace::FailureTrace() : handler_(AddVectoredExceptionHandler(1, &TakeDebugOutput)) {
  Caught().clear();
}

FailureTrace::~FailureTrace() { RemoveVectoredExceptionHandler(handler_); }

std::string FailureTrace::Written() {
  read_ = true;
  return Caught();
}
#else
FailureTrace::FailureTrace() { ::testing::internal::CaptureStderr(); }

FailureTrace::~FailureTrace() {
  if (!read_) ::testing::internal::GetCapturedStderr();
}

std::string FailureTrace::Written() {
  read_ = true;
  return ::testing::internal::GetCapturedStderr();
}
#endif

}  // namespace quill::testing
