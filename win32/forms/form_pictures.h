#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/form_layout.h"

namespace quill::win32::forms {

struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
// An icon of one window's own, destroyed with it.
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// The program's picture as an icon of size x size pixels, or none. Not
// shared: a shared one is the first size the system cached, whatever size
// is asked for later.
OwnedIcon LoadPicture(platform::Picture picture, int size);

}  // namespace quill::win32::forms
