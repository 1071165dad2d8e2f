#include "settings/file_rewrite.h"

#include <cstddef>

#include "platform/utf8.h"

namespace quill::settings {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Well-formed UTF-8: no stray continuation byte, overlong form, surrogate or
// code point beyond U+10FFFF.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const platform::Utf8Sequence sequence = platform::DecodeUtf8(text, i);
    if (!sequence.c) return false;
    i += sequence.length;
  }
  return true;
}

}  // namespace

bool RewriteKeepsEveryLine(std::string_view fileBytes) {
  // The engines take a file as UTF-16 only by its byte-order mark; without
  // one, UTF-16 text reads as 8-bit text with a NUL in every other byte.
  if (StartsWith(fileBytes, "\xFF\xFE") || StartsWith(fileBytes, "\xFE\xFF")) {
    for (std::size_t i = 2; i + 1 < fileBytes.size(); i += 2) {
      if (fileBytes[i] == '\0' && fileBytes[i + 1] == '\0') return false;
    }
    return true;
  }
  if (fileBytes.find('\0') != std::string_view::npos) return false;
  return !StartsWith(fileBytes, kUtf8Mark) || IsWellFormedUtf8(fileBytes.substr(kUtf8Mark.size()));
}

}  // namespace quill::settings
