#pragma once

#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "settings/settings.h"

namespace quill::settings {

// The settings file's name, beside the program and in the user's folder.
inline constexpr char kFileName[] = "corvelss.ini";
// The user's folder for it, in the user's application-data folder.
inline constexpr char kUserFolderName[] = "Quillmere";

// Sets settings.IniFile and settings.UserIniFile. The file in use is the
// user's own once it exists and may be read; until then the one beside the
// program, so portable copies and files placed there keep working.
// userDataDirectory is "" when the system names no such folder. Paths are
// joined as they stand, with a backslash.
void ChooseSettingsFile(platform::ProfileFile& profile, const std::string& programDirectory,
                        const std::string& userDataDirectory, Settings& settings);

// The outcome of SaveSetting: saved, or the files it tried, in order.
struct SaveResult {
  bool saved = true;
  std::vector<std::string> triedFiles;
};

// Writes key in the settings section of the file in use. A standard user
// may not write beside a program in the system folder or Program Files: when
// that write fails, the user's own file is made from all of that file's
// bytes plus the change, and is the file in use from then on. When no file
// takes the value, no file has changed.
SaveResult SaveSetting(platform::ProfileFile& profile, Settings& settings, const std::string& key,
                       const std::string& value);

}  // namespace quill::settings
