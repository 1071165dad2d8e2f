#pragma once

#include <string_view>

#include "platform/form_host.h"
#include "platform/forms.h"
#include "platform/profile_file.h"
#include "platform/screen.h"
#include "settings/settings.h"

namespace quill::dialogs {

// frmSetup: shows the loaded number of fish, speed, protection and use of
// the monitors, and writes back what the user chose when "&EXIT" closes it.
// Where nothing could be saved, it says so and stays open. A setting an
// administrator's policy holds is greyed and not written.
class SetupForm final : public platform::FormHandler {
 public:
  SetupForm(settings::Settings& loaded, platform::ProfileFile& profile, platform::Screen& screen,
            platform::Forms& forms)
      : loaded_(loaded), profile_(profile), screen_(screen), forms_(forms) {}

  void OnLoad() override;
  void OnClick(std::string_view control) override;

 private:
  void Exit();
  // Greys the controls of the settings an administrator holds, and says so.
  void ShowLocks();
  // False, once the user is told, when the value reached no file.
  bool Write(const char* key, const std::string& value);

  // The values as the start-up loaded them; the dialog changes only the
  // file in use, when a save moves to the user's own file.
  settings::Settings& loaded_;
  platform::ProfileFile& profile_;
  platform::Screen& screen_;
  platform::Forms& forms_;
};

}  // namespace quill::dialogs
