#include "win32/windows_api.h"

#include "app/form_list.h"
#include "app/load_sequence.h"
#include "app/system_lock.h"
#include "password/process_values.h"
#include "program/win32_aquarium_window.h"
#include "program/win32_preview.h"
#include "program/win32_saver_screens.h"
#include "saver/clock_random.h"
#include "saver/saver_form.h"
#include "settings/settings_policy.h"
#include "win32/foreign_messages.h"
#include "win32/forms/forms_engine.h"
#include "win32/private_profile.h"
#include "win32/registry_policy.h"
#include "win32/win32_screen.h"
#include "win32/win32_system.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  using namespace quill;
  // Before the first window: no forged system message reaches any of them.
  const win32::PostedForgeryScreen forgeries;
  win32::Win32Screen screen;
  saver::ClockRandom random;
  password::ProcessValues values;
  // The fish read the settings when they are set up, after the load sequence.
  program::Win32SaverScreens desktop(random, values.settings);
  saver::SaverScreens& window = desktop.Screens();
  if (!window.Created()) return 1;
  win32::Win32System system(window.Handle());
  win32::PrivateProfile profile;
  win32::RegistryPolicy policy(settings::kPolicyKey);
  win32::forms::Win32FormsEngine engine(screen);
  app::FormList forms(values, profile, screen, engine);
  // The prompt and the notice stay above the primary monitor's window,
  // whichever monitor's window the disturbance came from.
  forms.SetOuterOwner(window.Handle());

  app::SystemLock lock(system, forms);
  saver::SaverForm form({system, window, forms}, values, lock, window.Fish());
  window.Attach(form);

  const app::LoadResult start = app::RunLoadSequence(
      {system, window, profile, random, forms, policy}, values, lock, form.FirstActivate);
  switch (start.start) {
    case app::Start::Saver:
      // The prompt and the notice keep the keys, as the saver's windows do.
      engine.HoldForeground();
      window.Show();
      return desktop.Run();
    case app::Start::Preview:
      window.Unload();
      return program::RunPreview(start.previewHost, random, values.settings);
    case app::Start::Window: {
      window.Unload();
      const int exitCode =
          program::RunAquariumWindow(random, profile, values.settings, showCommand);
      // Closed, it ends as the saver does (the benchmark's build writes its step log).
      if (exitCode == 0) system.EndProgram();
      return exitCode;
    }
    case app::Start::Done:
      break;
  }
  return 0;
}
