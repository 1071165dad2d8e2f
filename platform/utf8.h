#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quill::platform {

// The one UTF-8 encoder and decoder of every room that speaks UTF-8.

// Appends the UTF-8 form of code point c (below U+110000, not a surrogate).
inline void AppendUtf8(std::string& out, char32_t c) {
  const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F)), put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

// One character's worth of UTF-8.
struct Utf8Sequence {
  // None where the sequence is malformed: a stray continuation byte, an
  // overlong form, a surrogate, a code point beyond U+10FFFF, cut short.
  std::optional<char32_t> c;
  // Bytes it takes, at least 1. A malformed sequence takes the bytes read up
  // to the fault, and one cut short by the end of the text all the rest, as
  // Windows' decoder counts them for the U+FFFD it puts in their place.
  std::size_t length = 1;
};

// The sequence that starts at text[at], which must exist.
inline Utf8Sequence DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t remaining = 0;  // continuation bytes after the lead
  if (lead >= 0xC2 && lead <= 0xDF) {
    remaining = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    remaining = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    remaining = 3;
  } else {
    return {std::nullopt, 1};
  }
  if (text.size() - at - 1 < remaining) return {std::nullopt, text.size() - at};
  std::size_t i = at + 1;
  char32_t c = lead & (0x3F >> remaining);
  for (; remaining > 0; --remaining) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, i - at};
    c = (c << 6) | (next & 0x3F);
    if (remaining == 2 && c >= (0x110000 >> 6)) return {std::nullopt, i - at};
    ++i;
    // Overlong forms and surrogates, caught as soon as their bits show.
    if (remaining == 3 && c < 0x10) return {std::nullopt, i - at};
    if (remaining == 2 && (c < 0x20 || (c >= (0xD800 >> 6) && c <= (0xDFFF >> 6)))) {
      return {std::nullopt, i - at};
    }
  }
  return {c, i - at};
}

}  // namespace quill::platform
