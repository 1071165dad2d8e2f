#pragma once

#include "platform/form_layout.h"

namespace quill::dialogs {

// frmAbout, the maker's address and the product's version.
extern const platform::FormLayout kAboutLayout;

}  // namespace quill::dialogs
