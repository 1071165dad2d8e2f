#pragma once

#include <string_view>

namespace quill::settings {

// Whether a settings file of these bytes may be rewritten. Writing a key
// rewrites the whole file, and both profile engines end a line at a NUL, so
// the rest of every line that holds one would be lost: a file holding a NUL
// (UTF-16 text aside, where only a NUL character counts) is left as it is,
// as a failed write would leave it.
bool RewriteKeepsEveryLine(std::string_view fileBytes);

}  // namespace quill::settings
