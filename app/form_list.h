#pragma once

#include "password/process_values.h"
#include "platform/forms.h"
#include "platform/forms_engine.h"
#include "platform/profile_file.h"
#include "platform/screen.h"

namespace quill::app {

// The program's dialogs: which layout goes with which form. Each is made
// afresh when it is shown and runs on the engine it is given.
class FormList final : public platform::Forms {
 public:
  FormList(password::ProcessValues& values, platform::ProfileFile& profile,
           platform::Screen& screen, platform::FormsEngine& engine)
      : values_(values), profile_(profile), screen_(screen), engine_(engine) {}

  void ShowModal(platform::Form form) override;
  void SetOuterOwner(platform::WindowHandle window) override { engine_.SetOuterOwner(window); }
  void BringForward() override { engine_.BringForward(); }
  void RecentreShownForms() override { engine_.RecentreShownForms(); }

 private:
  password::ProcessValues& values_;
  platform::ProfileFile& profile_;
  platform::Screen& screen_;
  platform::FormsEngine& engine_;
};

}  // namespace quill::app
