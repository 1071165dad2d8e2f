#include "dialogs/setup_form.h"

#include <initializer_list>
#include <string>

#include "dialogs/center_form.h"
#include "dialogs/not_saved_message.h"
#include "settings/settings_file.h"
#include "settings/settings_policy.h"
#include "settings/settings_store.h"

namespace quill::dialogs {

namespace {

constexpr std::string_view kCaption = "Quillmere Settings";

// The monitors' option buttons and the mode each one stands for.
struct MonitorsOption {
  std::string_view control;
  settings::MonitorMode mode;
};
constexpr MonitorsOption kMonitorsOptions[] = {{"optEach", settings::MonitorMode::Each},
                                               {"optSpan", settings::MonitorMode::Span},
                                               {"optPrimary", settings::MonitorMode::Primary}};

// The controls that set each key an administrator may lock.
struct LockedControls {
  const char* key = nullptr;
  std::initializer_list<std::string_view> controls;
};
const LockedControls kLockedControls[] = {
    {settings::kNumFishKey, {"ScrollNumFish"}},
    {settings::kFishSpeedKey, {"ScrollSpeed"}},
    {settings::kPWProtectedKey, {"chkPassword"}},
    {settings::kMonitorsKey, {"optEach", "optSpan", "optPrimary"}},
    {settings::kShowClockKey, {"chkClock"}},
};

}  // namespace

void SetupForm::OnLoad() {
  Window().SetCaption(kCaption);
  CenterForm(Window(), screen_);
  // A scroll bar brings a value from a hand-edited file into its range.
  Window().SetValue("ScrollSpeed", loaded_.FishSpeed);
  Window().SetValue("ScrollNumFish", loaded_.NumFish);
  // Ticking it runs the check box's click, which enables "Set Password...".
  if (loaded_.PWProtected) Window().SetValue("chkPassword", 1);
  for (const MonitorsOption& option : kMonitorsOptions) {
    if (option.mode == loaded_.Monitors) Window().SetValue(option.control, 1);
  }
  if (loaded_.ShowClock) Window().SetValue("chkClock", 1);
  ShowLocks();
}

void SetupForm::ShowLocks() {
  for (const LockedControls& locked : kLockedControls) {
    if (!settings::IsLocked(loaded_, locked.key)) continue;
    for (const std::string_view control : locked.controls) Window().SetEnabled(control, false);
  }
  if (loaded_.Locked.empty()) Window().SetText("lblManaged", "");
}

void SetupForm::OnClick(std::string_view control) {
  if (control == "cmdOK") {
    Exit();
  } else if (control == "cmdCancel") {
    Window().Close();
  } else if (control == "chkPassword") {
    Window().SetEnabled("cmdPassword", Window().Value("chkPassword") != 0);
  } else if (control == "cmdPassword") {
    forms_.ShowModal(platform::Form::ChangePassword);
  } else if (control == "Command2") {
    forms_.ShowModal(platform::Form::About);
  }
}

void SetupForm::Exit() {
  // Unchanged numbers stay as stored, and a missing key stays missing. The
  // first value that reaches no file ends the saving: the rest would fail
  // alike, and the user hears of it once.
  const int speed = Window().Value("ScrollSpeed");
  if (speed != loaded_.FishSpeed && !Write(settings::kFishSpeedKey, std::to_string(speed))) return;
  const int numFish = Window().Value("ScrollNumFish");
  if (numFish != loaded_.NumFish && !Write(settings::kNumFishKey, std::to_string(numFish))) return;
  if (!Write(settings::kPWProtectedKey, Window().Value("chkPassword") != 0 ? "True" : "False")) {
    return;
  }
  for (const MonitorsOption& option : kMonitorsOptions) {
    if (Window().Value(option.control) != 0 && option.mode != loaded_.Monitors &&
        !Write(settings::kMonitorsKey, std::string(settings::MonitorsText(option.mode)))) {
      return;
    }
  }
  // As the monitors: an unchanged choice leaves the file as it is.
  const bool showClock = Window().Value("chkClock") != 0;
  if (showClock != loaded_.ShowClock &&
      !Write(settings::kShowClockKey, showClock ? "True" : "False")) {
    return;
  }
  Window().Close();
}

bool SetupForm::Write(const char* key, const std::string& value) {
  // The administrator's value holds anyway; the file keeps the user's own.
  if (settings::IsLocked(loaded_, key)) return true;
  const settings::SaveResult result = settings::SaveSetting(profile_, loaded_, key, value);
  if (!result.saved) Window().ShowMessageBox(NotSavedMessage(result), kCaption);
  return result.saved;
}

}  // namespace quill::dialogs
