#pragma once

#include <string_view>

namespace quill::app {

enum class Mode { Preview, Configure, ChangePassword, Saver };

// The mode a command line asks for. Only its first two characters count, in
// either letter case; blanks are not skipped, and anything unrecognised
// (an empty line included) runs the saver.
Mode ModeFromCommandLine(std::string_view commandLine);

}  // namespace quill::app
