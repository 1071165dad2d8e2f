#include "app/load_sequence.h"

#include "app/mode.h"
#include "platform/failure.h"
#include "settings/settings_file.h"
#include "settings/settings_policy.h"
#include "settings/settings_store.h"

namespace quill::app {

namespace {

// From the settings on, a step that fails is skipped and the next one runs.
template <typename Step>
void Attempt(Step step) {
  try {
    step();
  } catch (const platform::Failure& failure) {
    platform::ReportFailure(failure);
  }
}

void LoadFromIniFile(const LoadPorts& ports, password::ProcessValues& values) {
  Attempt([&] {
    const std::string programDirectory = ports.system.ProgramDirectory();
    // Without a folder of the user's own, the file beside the program is the only one.
    std::string userDataDirectory;
    Attempt([&] { userDataDirectory = ports.system.UserDataDirectory(); });
    settings::ChooseSettingsFile(ports.profile, programDirectory, userDataDirectory,
                                 values.settings);
  });
  Attempt([&] { settings::LoadSettings(ports.profile, values.settings); });
  Attempt([&] { settings::ApplyPolicy(ports.policy, values.settings); });
}

}  // namespace

LoadResult RunLoadSequence(const LoadPorts& ports, password::ProcessValues& values,
                           SystemLock& lock, bool& firstActivate) {
  const std::string commandLine = ports.system.CommandLine();
  const Mode mode = ModeFromCommandLine(commandLine);
  if (const auto host = PreviewHostFromCommandLine(commandLine);
      host && ports.system.IsWindow(*host)) {
    LoadFromIniFile(ports, values);
    return {Start::Preview, *host};
  }
  if (mode == Mode::Window) {
    LoadFromIniFile(ports, values);
    return {Start::Window};
  }

  if (ports.system.AnotherInstanceRunning()) ports.system.EndProgram();
  firstActivate = true;
  ports.window.SetWindowPosTopmost();
  if (mode == Mode::Preview) ports.system.EndProgram();

  LoadFromIniFile(ports, values);
  Attempt([&] { lock.LockSystem(ports.window); });
  Attempt([&] { ports.random.Randomize(); });
  if (mode == Mode::Configure) {
    bool shown = false;
    Attempt([&] {
      lock.RestoreSystem();
      ports.window.Unload();
      if (const auto owner = SetupOwnerFromCommandLine(commandLine)) {
        ports.forms.SetOuterOwner(*owner);
      }
      ports.forms.ShowModal(platform::Form::Setup);
      shown = true;
    });
    if (shown) return {Start::Done};
  }
  // Once more below the lock's -1, so the count is -2 while the saver runs.
  Attempt([&] { lock.HideCursor(); });
  return {Start::Saver};
}

}  // namespace quill::app
