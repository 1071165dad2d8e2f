#pragma once

#include <string>
#include <string_view>

namespace quill::dialogs {

// A message box breaks lines only at CR LF, while the forms write "\r" alone
// for a new line: each CR not followed by LF gets one. UTF-8 in and out.
std::string WithCrLf(std::string_view text);

}  // namespace quill::dialogs
