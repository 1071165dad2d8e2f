#pragma once

#include "app/system_lock.h"
#include "platform/forms.h"
#include "platform/profile_file.h"
#include "platform/random_source.h"
#include "platform/saver_window.h"
#include "platform/system.h"
#include "saver/saver_form.h"
#include "settings/process_values.h"

namespace quill::app {

struct LoadPorts {
  platform::System& system;
  platform::SaverWindow& window;
  platform::ProfileFile& profile;
  platform::RandomSource& random;
  platform::Forms& forms;
};

// The program's entry, run before the saver window is ever shown: turns away
// a second copy, picks the mode, loads the settings and locks the system.
// Returns true when the saver is to run (the window is then shown), false
// when a dialog has run and the program is to end.
bool RunLoadSequence(const LoadPorts& ports, settings::ProcessValues& values, SystemLock& lock,
                     saver::SaverForm& form);

}  // namespace quill::app
