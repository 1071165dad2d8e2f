#pragma once

#include "platform/random_source.h"
#include "platform/window_handle.h"
#include "settings/settings.h"

namespace quill::program {

// Runs the miniature saver in a child window that fills `host`'s client
// area, and fills it anew when the host's size changes, until the host goes
// away or closes the child; returns the exit code, 1 when the child cannot
// be made. The host's area is a small copy of the primary monitor: the fish
// are laid out as there and drawn smaller by the host's ratio to it. The
// desktop is no host: it returns at once.
int RunPreview(platform::WindowHandle host, platform::RandomSource& random,
               const settings::Settings& settings);

}  // namespace quill::program
