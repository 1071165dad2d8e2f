#pragma once

#include "platform/profile_file.h"
#include "platform/random_source.h"
#include "settings/settings.h"

namespace quill::program {

// Runs the aquarium in an ordinary window of its own, framed and resizable,
// where it was last closed (or centred on the monitor under the pointer),
// until it closes; keeps its place in the settings file in use and returns
// the exit code, 1 when the window cannot be made. Input ends nothing. A
// program that makes it a child of one of its own windows (a wallpaper
// program) gets a window that fills that parent and follows its size, takes
// no focus and ends with it. `showCommand` is how the program was asked to
// show its first window.
int RunAquariumWindow(platform::RandomSource& random, platform::ProfileFile& profile,
                      settings::Settings& settings, int showCommand);

}  // namespace quill::program
