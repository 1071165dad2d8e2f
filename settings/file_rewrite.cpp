#include "settings/file_rewrite.h"

#include <cstddef>

namespace quill::settings {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool RewriteKeepsEveryLine(std::string_view fileBytes) {
  // The engines take a file as UTF-16 only by its byte-order mark; without
  // one, UTF-16 text reads as 8-bit text with a NUL in every other byte.
  if (!StartsWith(fileBytes, "\xFF\xFE") && !StartsWith(fileBytes, "\xFE\xFF")) {
    return fileBytes.find('\0') == std::string_view::npos;
  }
  for (std::size_t i = 2; i + 1 < fileBytes.size(); i += 2) {
    if (fileBytes[i] == '\0' && fileBytes[i + 1] == '\0') return false;
  }
  return true;
}

}  // namespace quill::settings
