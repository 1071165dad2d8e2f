#pragma once

#include "dialogs/form_layout.h"

namespace quill::dialogs {

// frmAbout, the maker's address and the product's version.
extern const FormLayout kAboutLayout;

}  // namespace quill::dialogs
