#include "dialogs/about_form.h"

#include "dialogs/center_form.h"

namespace quill::dialogs {

void AboutForm::OnLoad() { CenterForm(Window(), screen_); }

void AboutForm::OnClick(std::string_view control) {
  if (control == "cmdOk") Window().Close();
}

}  // namespace quill::dialogs
