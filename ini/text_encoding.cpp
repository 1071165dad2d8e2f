#include "ini/text_encoding.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/utf8.h"

namespace quill::ini {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the bytes it leaves undefined map to the C1
// controls of the same value, as Windows itself maps them. Every other byte
// is its own code point.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Mark {
  Encoding encoding;
  std::string_view bytes;
};

constexpr std::array<Mark, 3> kMarks = {{{Encoding::Utf8, "\xEF\xBB\xBF"},
                                         {Encoding::Utf16Le, "\xFF\xFE"},
                                         {Encoding::Utf16Be, "\xFE\xFF"}}};

const Mark* MarkAtStart(std::string_view bytes) {
  for (const Mark& mark : kMarks) {
    if (bytes.substr(0, mark.bytes.size()) == mark.bytes) return &mark;
  }
  return nullptr;
}

std::string_view MarkOf(Encoding encoding) {
  for (const Mark& mark : kMarks) {
    if (mark.encoding == encoding) return mark.bytes;
  }
  return {};
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

std::u16string FromUtf8(std::string_view bytes) {
  std::u16string text;
  // A malformed sequence becomes one U+FFFD, as kernel32 reads it.
  for (std::size_t i = 0; i < bytes.size();) {
    const platform::Utf8Sequence sequence = platform::DecodeUtf8(bytes, i);
    AppendUtf16(text, sequence.c.value_or(kReplacement));
    i += sequence.length;
  }
  return text;
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    platform::AppendUtf8(bytes, c);
  }
  return bytes;
}

std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    text += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

std::string ToUtf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace

DecodedText Decode(std::string_view bytes) {
  const Mark* mark = MarkAtStart(bytes);
  if (!mark) return {Encoding::Ansi, FromAnsi(bytes)};
  const std::string_view body = bytes.substr(mark->bytes.size());
  if (mark->encoding == Encoding::Utf8) return {mark->encoding, FromUtf8(body)};
  return {mark->encoding, FromUtf16(body, mark->encoding == Encoding::Utf16Be)};
}

std::string Encode(std::u16string_view text, Encoding encoding) {
  std::string bytes(MarkOf(encoding));
  switch (encoding) {
    case Encoding::Ansi:
      bytes = ToAnsi(text);
      // 8-bit text that happens to start like a byte-order mark would be
      // taken for Unicode when next read; a blank line first keeps it 8-bit.
      if (MarkAtStart(bytes)) bytes.insert(0, "\r\n");
      return bytes;
    case Encoding::Utf8:
      return bytes + ToUtf8(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      return bytes + ToUtf16(text, encoding == Encoding::Utf16Be);
  }
  return bytes;
}

std::u16string FromAnsi(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    text += (byte >= 0x80 && byte < 0xA0) ? kAnsiHigh[byte - 0x80] : static_cast<char16_t>(byte);
  }
  return text;
}

std::string ToAnsi(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t unit : text) {
    const auto high = std::find(kAnsiHigh.begin(), kAnsiHigh.end(), unit);
    if (high != kAnsiHigh.end()) {
      bytes += static_cast<char>(0x80 + std::distance(kAnsiHigh.begin(), high));
    } else if (unit < 0x100 && !(unit >= 0x80 && unit < 0xA0)) {
      bytes += static_cast<char>(unit);
    } else {
      bytes += '?';
    }
  }
  return bytes;
}

}  // namespace quill::ini
