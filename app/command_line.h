#pragma once

#include <string_view>

namespace quill::app {

// The arguments part of a whole command line (as the system hands it over,
// UTF-16 on Windows): what follows the program's name (which may be quoted)
// and the one blank that separates the two. Any further blanks belong to the
// arguments.
std::wstring_view ArgumentsOf(std::wstring_view commandLine);

}  // namespace quill::app
