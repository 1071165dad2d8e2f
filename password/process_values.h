#pragma once

#include <cstdint>

#include "settings/settings.h"

namespace quill::password {

// Outcomes of the password prompt.
enum PromptOutcome : std::int16_t {
  kPromptNone = 0,
  kPromptAccepted = 1,
  kPromptCancelled = 2,
  kPromptWrong = 3
};

// The values every window shares, one copy per process: the settings as
// loaded, and the outcome the password prompt leaves for the saver.
struct ProcessValues {
  settings::Settings settings;
  std::int16_t PromptResult = kPromptNone;
};

}  // namespace quill::password
