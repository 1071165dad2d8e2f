#include "platform/win32/windows_api.h"

#include "app/load_sequence.h"
#include "app/system_lock.h"
#include "platform/clock_random.h"
#include "platform/win32/private_profile.h"
#include "platform/win32/saver_events.h"
#include "platform/win32/win32_forms.h"
#include "platform/win32/win32_preview.h"
#include "platform/win32/win32_saver_screens.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_system.h"
#include "saver/saver_form.h"
#include "settings/process_values.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace quill;
  platform::Win32Screen screen;
  platform::ClockRandom random;
  settings::ProcessValues values;
  // The fish read the settings when they are set up, after the load sequence.
  platform::Win32SaverScreens window(random, values.settings);
  if (!window.Created()) return 1;
  platform::Win32System system(window.Handle());
  platform::PrivateProfile profile;
  platform::Win32Forms forms(values, profile, screen);

  app::SystemLock lock(system, forms);
  saver::SaverForm form({system, screen, window, forms}, values, lock, window.Fish());
  platform::FormEvents<saver::SaverForm> events(form);
  window.Attach(events, form);

  const app::LoadResult start =
      app::RunLoadSequence({system, window, profile, random, forms}, values, lock, form);
  switch (start.start) {
    case app::Start::Saver:
      window.Show();
      return window.Run();
    case app::Start::Preview:
      window.Unload();
      return platform::RunPreview(start.previewHost, random, values.settings);
    case app::Start::Done:
      break;
  }
  return 0;
}
