#pragma once

#include <cstdint>

#include "platform/window_handle.h"
#include "settings/settings.h"

namespace quill::settings {

// Outcomes of the password prompt.
enum PromptOutcome : std::int16_t {
  kPromptNone = 0,
  kPromptAccepted = 1,
  kPromptCancelled = 2,
  kPromptWrong = 3
};

// The values every window shares, one copy per process.
struct ProcessValues {
  Settings settings;
  std::int16_t PromptResult = kPromptNone;
  platform::WindowHandle LastForeground = 0;
};

}  // namespace quill::settings
