#pragma once

#include <optional>
#include <string_view>

#include "platform/window_handle.h"

namespace quill::app {

enum class Mode { Preview, Configure, ChangePassword, Saver, Window };

// The mode a command line asks for. Only its first two characters count, in
// either letter case; blanks are not skipped, and anything unrecognised
// (an empty line included) runs the saver. The aquarium's window, a switch
// of its own, is asked for with a slash or a minus sign alike.
Mode ModeFromCommandLine(std::string_view commandLine);

// The window a preview request names: "/p" followed by one blank or a colon
// and the window's number in decimal, as the screen-saver settings page
// passes it. Nothing for any other line, a number that does not fit or 0.
std::optional<platform::WindowHandle> PreviewHostFromCommandLine(std::string_view commandLine);

// The window that asks for the settings dialog: "/c" followed by a colon or
// one blank and the window's number, as the screen-saver settings page
// passes it; nothing otherwise, as for the preview.
std::optional<platform::WindowHandle> SetupOwnerFromCommandLine(std::string_view commandLine);

}  // namespace quill::app
