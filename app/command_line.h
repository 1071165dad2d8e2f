#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::app {

// The arguments part of a whole command line (as the system hands it over,
// UTF-16 on Windows): what follows the program's name (which may be quoted)
// and the one blank that separates the two. Any further blanks belong to the
// arguments. Some hosts start the program by its path unquoted, blanks and
// all: when the line starts with one of `programPaths` (the program's own
// full path in its forms, in any letter case) followed by a blank or the
// end, that is the name.
std::wstring_view ArgumentsOf(std::wstring_view commandLine,
                              const std::vector<std::wstring>& programPaths = {});

}  // namespace quill::app
