#pragma once

#include <string>

namespace quill::win32 {

// The user's roaming application-data folder (%APPDATA%), UTF-8. Throws
// platform::Failure when the system names none.
std::string RoamingAppDataFolder();

}  // namespace quill::win32
