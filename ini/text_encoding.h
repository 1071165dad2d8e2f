#pragma once

#include <string>
#include <string_view>

namespace quill::ini {

// How a settings file stores its text. Files without a byte-order mark are
// 8-bit text; the portable engine's 8-bit character set is Windows-1252.
enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct DecodedText {
  Encoding encoding = Encoding::Ansi;
  std::u16string text;
};

// Recognises a byte-order mark and decodes the rest. Bad UTF-8 becomes
// U+FFFD; an odd last byte of UTF-16 is dropped.
DecodedText Decode(std::string_view bytes);

// The bytes of text in encoding, with its byte-order mark if it has one.
std::string Encode(std::u16string_view text, Encoding encoding);

// Windows-1252 to UTF-16 and back. Every byte has a code point, so 8-bit
// text survives the round trip; characters with no byte become '?'.
std::u16string FromAnsi(std::string_view bytes);
std::string ToAnsi(std::u16string_view text);

}  // namespace quill::ini
