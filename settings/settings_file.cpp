#include "settings/settings_file.h"

#include "settings/settings_store.h"

namespace quill::settings {

void ChooseSettingsFile(platform::ProfileFile& profile, const std::string& programDirectory,
                        const std::string& userDataDirectory, Settings& settings) {
  const std::string besideProgram = programDirectory + "\\" + kFileName;
  settings.UserIniFile.clear();
  if (!userDataDirectory.empty()) {
    settings.UserIniFile = userDataDirectory + "\\" + kUserFolderName + "\\" + kFileName;
  }
  // A file of the user's that cannot be read (another owner's) would read as
  // empty, so as unprotected: the file beside the program holds then.
  const bool userFileReadable =
      !settings.UserIniFile.empty() && profile.FileReadable(settings.UserIniFile);
  settings.IniFile = userFileReadable ? settings.UserIniFile : besideProgram;
}

SaveResult SaveSetting(platform::ProfileFile& profile, Settings& settings, const std::string& key,
                       const std::string& value) {
  if (WriteSetting(profile, settings.IniFile, kSection, key, value)) return {};
  SaveResult failed{false, {settings.IniFile}};
  const std::string& userFile = settings.UserIniFile;
  if (userFile.empty() || userFile == settings.IniFile) return failed;
  failed.triedFiles.push_back(userFile);
  // A file in use that cannot be read (another owner's, or a folder) read as
  // empty: the user's file starts with the change alone.
  const std::string from = profile.FileReadable(settings.IniFile) ? settings.IniFile : "";
  if (!profile.CopyFileBytes(from, userFile)) return failed;
  if (!WriteSetting(profile, userFile, kSection, key, value)) {
    profile.RemoveFile(userFile);
    return failed;
  }
  settings.IniFile = userFile;
  return {};
}

}  // namespace quill::settings
