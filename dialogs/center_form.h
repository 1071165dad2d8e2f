#pragma once

#include "platform/form_host.h"
#include "platform/screen.h"

namespace quill::dialogs {

// Moves the window so that its outer rectangle is centred on the full screen.
void CenterForm(platform::FormHost& window, platform::Screen& screen);

}  // namespace quill::dialogs
