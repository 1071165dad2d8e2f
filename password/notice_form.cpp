#include "password/notice_form.h"

#include "dialogs/center_form.h"
#include "password/saver_caption.h"

namespace quill::password {

namespace {

// Enter and Esc press OK, its default and cancel button; nothing else gets through.
bool PressesOk(int key) { return key == platform::kVkReturn || key == platform::kVkEscape; }

}  // namespace

void NoticeForm::OnLoad() {
  Window().SetTimerEnabled("Timer1", true);
  Window().SetCaption(kSaverCaption);
  dialogs::CenterForm(Window(), screen_);
  Window().SetTopmost();
}

void NoticeForm::OnClick(std::string_view control) {
  if (control == "cmdOK") Window().Close();
}

void NoticeForm::OnTimer(std::string_view) { Window().Close(); }

void NoticeForm::OnKeyDown(int& keyCode, int& shift) {
  if (PressesOk(keyCode)) return;
  keyCode = 0;
  shift = 0;
}

void NoticeForm::OnKeyPress(int& character) {
  if (!PressesOk(character)) character = 0;
}

void NoticeForm::OnClose() { Window().SetTimerEnabled("Timer1", false); }

}  // namespace quill::password
