#pragma once

#include "platform/forms.h"
#include "platform/profile_file.h"
#include "platform/screen.h"
#include "platform/win32/forms_engine.h"
#include "settings/process_values.h"

namespace quill::platform {

// The program's dialogs, each made afresh when it is shown.
class Win32Forms final : public Forms {
 public:
  Win32Forms(settings::ProcessValues& values, ProfileFile& profile, Screen& screen)
      : values_(values), profile_(profile), screen_(screen), engine_(screen) {}

  void ShowModal(Form form) override;

 private:
  settings::ProcessValues& values_;
  ProfileFile& profile_;
  Screen& screen_;
  FormsEngine engine_;
};

}  // namespace quill::platform
