#pragma once

#include "dialogs/form_layout.h"

namespace quill::dialogs {

// frmSetup, the settings dialog, as it is created; its caption comes when it opens.
extern const FormLayout kSetupLayout;

}  // namespace quill::dialogs
