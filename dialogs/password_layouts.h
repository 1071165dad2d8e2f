#pragma once

#include "dialogs/form_layout.h"

namespace quill::dialogs {

// The three password windows as they are created.
extern const FormLayout kEnterPassLayout;  // frmEnterPass, the password prompt
extern const FormLayout kErrorLayout;      // frmError, the wrong-password notice
extern const FormLayout kPasswordLayout;   // frmPassword, the change-password dialog

}  // namespace quill::dialogs
