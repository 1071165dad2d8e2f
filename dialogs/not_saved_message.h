#pragma once

#include <string>

#include "settings/settings_file.h"

namespace quill::dialogs {

// What a dialog tells the user when a setting reached no file: that the
// change was not saved, and the files it tried. "\r" starts a new line.
std::string NotSavedMessage(const settings::SaveResult& result);

}  // namespace quill::dialogs
