/*
 * Maps a form's picture to an icon resource of the running program and loads it at the size asked
 * for, handing ownership to the caller.
 */
#include "win32/forms/form_pictures.h"

#include "win32/resource_ids.h"

namespace quill::win32::forms {

namespace {

int ResourceId(platform::Picture picture) {
  switch (picture) {
    case platform::Picture::Padlock:
      return QUILL_ICON_PADLOCK;
    case platform::Picture::Warning:
      return QUILL_ICON_WARNING;
    case platform::Picture::Fish:
      return QUILL_ICON_FISH;
    case platform::Picture::None:
      break;
  }
  return 0;
}

}  // namespace

OwnedIcon LoadPicture(platform::Picture picture, int size) {
  const int id = ResourceId(picture);
  // Zero stands for no picture; a failed load likewise ends as an empty OwnedIcon.
  if (id == 0) return nullptr;
  return OwnedIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                 IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace quill::win32::forms
