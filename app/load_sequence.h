#pragma once

#include "app/system_lock.h"
#include "password/process_values.h"
#include "platform/forms.h"
#include "platform/policy.h"
#include "platform/profile_file.h"
#include "platform/random_source.h"
#include "platform/saver_window.h"
#include "platform/system.h"

namespace quill::app {

struct LoadPorts {
  platform::System& system;
  platform::SaverWindow& window;
  platform::ProfileFile& profile;
  platform::RandomSource& random;
  platform::Forms& forms;
  platform::Policy& policy;
};

enum class Start {
  Saver,    // the saver window is to be shown
  Preview,  // a miniature is to run in the host window
  Done,     // a dialog has run: the program is to end
  Window,   // the aquarium is to open in a window of its own
};

struct LoadResult {
  Start start = Start::Done;
  platform::WindowHandle previewHost = 0;  // with Start::Preview
};

// The program's entry, run before the saver window is ever shown: turns away
// a second copy, picks the mode, loads the settings and locks the system. A
// preview in a window that exists only loads the settings: it takes no
// instance lock, locks nothing and hides no cursor, so a saver or a settings
// dialog started meanwhile is not turned away.
// The aquarium's window is no saver either: it only loads the settings, and
// several may run beside each other and beside the saver.
// firstActivate is the saver window's flag that its first activation sets the fish up.
LoadResult RunLoadSequence(const LoadPorts& ports, password::ProcessValues& values,
                           SystemLock& lock, bool& firstActivate);

}  // namespace quill::app
