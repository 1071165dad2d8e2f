#pragma once

#include <string_view>

namespace quill::settings {

// Whether a settings file of these bytes may be rewritten without losing any
// of it. Writing a key rewrites the whole file, and both profile engines end
// a line at a NUL and read a malformed UTF-8 sequence (in a file marked as
// UTF-8) as U+FFFD, so the rest of such a line, or the bytes of such a
// sequence, would be lost. Such a file is left as it is, as a failed write
// would leave it.
bool RewriteKeepsEveryLine(std::string_view fileBytes);

}  // namespace quill::settings
