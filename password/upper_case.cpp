#include "password/upper_case.h"

#include <cstddef>

#include "platform/text_case.h"
#include "platform/utf8.h"

namespace quill::password {

namespace {

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::string UpperCase(std::string_view utf8) {
  std::string out;
  // A capital letter takes at most one byte more than its small letter of
  // two bytes; reserving that keeps the password in one buffer the caller can wipe.
  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t i = 0; i < utf8.size();) {
    // Bytes that are not UTF-8 stay as they are, one at a time; so do
    // characters beyond the Basic Multilingual Plane.
    const platform::Utf8Sequence sequence = platform::DecodeUtf8(utf8, i);
    if (!sequence.c || *sequence.c > 0xFFFF) {
      out += utf8[i++];
      continue;
    }
    const auto c = static_cast<char16_t>(*sequence.c);
    const char16_t upper = platform::UpperCaseChar(c);
    platform::AppendUtf8(out, IsSurrogate(upper) ? c : upper);
    i += sequence.length;
  }
  return out;
}

}  // namespace quill::password
