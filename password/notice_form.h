#pragma once

#include <string_view>

#include "platform/form_host.h"
#include "platform/screen.h"

namespace quill::password {

// frmError: tells the user the password was wrong. Keys typed on after the
// wrong password do nothing; Enter, Esc, a click on OK or 30 seconds close it.
class NoticeForm final : public platform::FormHandler {
 public:
  explicit NoticeForm(platform::Screen& screen) : screen_(screen) {}

  void OnLoad() override;
  void OnClick(std::string_view control) override;
  void OnTimer(std::string_view timer) override;
  void OnKeyDown(int& keyCode, int& shift) override;
  void OnKeyPress(int& character) override;
  void OnClose() override;

 private:
  platform::Screen& screen_;
};

}  // namespace quill::password
