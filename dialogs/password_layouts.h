#pragma once

#include "platform/form_layout.h"

namespace quill::dialogs {

// The three password windows as they are created.
extern const platform::FormLayout kEnterPassLayout;  // frmEnterPass, the password prompt
extern const platform::FormLayout kErrorLayout;      // frmError, the wrong-password notice
extern const platform::FormLayout kPasswordLayout;   // frmPassword, the change-password dialog

}  // namespace quill::dialogs
