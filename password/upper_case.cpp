#include "password/upper_case.h"

#include <cstddef>
#include <optional>

#include "platform/text_case.h"
#include "platform/utf8.h"

namespace quill::password {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

struct Decoded {
  char16_t c;
  std::size_t length;
};

// The character of the Basic Multilingual Plane whose well-formed UTF-8
// sequence starts at text[i]; nullopt for anything else (a four-byte
// sequence, a stray byte, an overlong form, a surrogate).
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return Decoded{lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() && IsContinuation(text[i + 1])) {
    const auto c = ((lead & 0x1F) << 6) | (text[i + 1] & 0x3F);
    return Decoded{static_cast<char16_t>(c), 2};
  }
  if (lead >= 0xE0 && lead <= 0xEF && i + 2 < text.size() && IsContinuation(text[i + 1]) &&
      IsContinuation(text[i + 2])) {
    const auto c = ((lead & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
    if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return Decoded{static_cast<char16_t>(c), 3};
  }
  return std::nullopt;
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::string UpperCase(std::string_view utf8) {
  std::string out;
  // A capital letter takes at most one byte more than its small letter of
  // two bytes; reserving that keeps the password in one buffer the caller can wipe.
  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<Decoded> decoded = DecodeAt(utf8, i);
    if (!decoded) {
      out += utf8[i++];
      continue;
    }
    const char16_t upper = platform::UpperCaseChar(decoded->c);
    platform::AppendUtf8(out, IsSurrogate(upper) ? decoded->c : upper);
    i += decoded->length;
  }
  return out;
}

}  // namespace quill::password
