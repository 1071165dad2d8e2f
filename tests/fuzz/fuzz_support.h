#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quill::fuzz {

// A property that does not hold ends the run: libFuzzer keeps the input as a crash.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// The text as a C string would hold it: up to its first NUL.
inline std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace quill::fuzz
