#include "settings/file_rewrite.h"

#include <cstddef>

namespace quill::settings {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

bool InRange(char byte, unsigned low, unsigned high) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= low && value <= high;
}

// Well-formed UTF-8: no stray continuation byte, overlong form, surrogate or
// code point beyond U+10FFFF.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    unsigned low = 0x80;  // the range of the second byte
    unsigned high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length || !InRange(text[i + 1], low, high)) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (!InRange(text[i + k], 0x80, 0xBF)) return false;
    }
    i += length;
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
