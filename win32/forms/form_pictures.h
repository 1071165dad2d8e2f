#pragma once

#include <windows.h>

#include "platform/form_layout.h"

namespace quill::win32::forms {

// The program's picture as an icon of size x size pixels, or nullptr for
// none. Shared: the system keeps it for the program's life.
HICON LoadPicture(platform::Picture picture, int size);

}  // namespace quill::win32::forms
