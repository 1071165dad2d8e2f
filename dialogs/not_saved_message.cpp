#include "dialogs/not_saved_message.h"

namespace quill::dialogs {

std::string NotSavedMessage(const settings::SaveResult& result) {
  std::string text = result.triedFiles.size() > 1
                         ? "The change was not saved.\r\rNeither settings file could be written:"
                         : "The change was not saved.\r\rThe settings file could not be written:";
  for (const std::string& file : result.triedFiles) text += "\r" + file;
  return text;
}

}  // namespace quill::dialogs
