#pragma once

#include "platform/forms.h"
#include "platform/saver_window.h"
#include "platform/system.h"

namespace quill::app {

// Keeps the user inside the saver while it runs, and lets them out again.
class SystemLock {
 public:
  SystemLock(platform::System& system, platform::Forms& forms) : system_(system), forms_(forms) {}

  // Hides the cursor and holds the system's key combinations for the saver
  // window; in change-password mode it then runs that dialog and ends the program.
  void LockSystem(platform::SaverWindow& saverWindow);
  void RestoreSystem();
  // Drive the cursor display count to the first value below 0 / at or above 0.
  void HideCursor();
  void UnhideCursor();

 private:
  platform::System& system_;
  platform::Forms& forms_;
};

}  // namespace quill::app
