#pragma once

#include <string_view>

namespace quill::password {

// The caption the prompt and the notice give themselves: the product's name and " Screen Saver".
inline constexpr std::string_view kSaverCaption = "Quillmere Screen Saver";

}  // namespace quill::password
