#include "win32/app_data_folder.h"

#include <windows.h>
// After windows.h, which these need.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/failure.h"
#include "win32/wide_text.h"

namespace quill::win32 {

std::string RoamingAppDataFolder() {
  PWSTR path = nullptr;
  // KF_FLAG_DONT_VERIFY: a folder not yet made still has its name.
  const HRESULT result =
      SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::string folder = SUCCEEDED(result) && path != nullptr ? Narrow(path, CP_UTF8) : std::string();
  CoTaskMemFree(path);
  if (folder.empty()) throw platform::Failure("SHGetKnownFolderPath(FOLDERID_RoamingAppData)");
  return folder;
}

}  // namespace quill::win32
