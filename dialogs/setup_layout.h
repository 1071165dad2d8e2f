#pragma once

#include "platform/form_layout.h"

namespace quill::dialogs {

// frmSetup, the settings dialog, as it is created; its caption comes when it opens.
extern const platform::FormLayout kSetupLayout;

}  // namespace quill::dialogs
