#pragma once

#include <string_view>

#include "platform/form_host.h"
#include "platform/screen.h"

namespace quill::dialogs {

// frmAbout: fixed text, closed only by "OK".
class AboutForm final : public platform::FormHandler {
 public:
  explicit AboutForm(platform::Screen& screen) : screen_(screen) {}

  void OnLoad() override;
  void OnClick(std::string_view control) override;

 private:
  platform::Screen& screen_;
};

}  // namespace quill::dialogs
