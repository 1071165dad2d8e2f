#pragma once

#include "platform/random_source.h"
#include "platform/window_handle.h"
#include "settings/settings.h"

namespace quill::program {

// Runs the miniature saver in a child window that fills `host`'s client
// area, until the host goes away; returns the exit code. The host's area is
// a small copy of the primary monitor: the fish are laid out as there and
// drawn smaller by the host's ratio to it.
int RunPreview(platform::WindowHandle host, platform::RandomSource& random,
               const settings::Settings& settings);

}  // namespace quill::program
