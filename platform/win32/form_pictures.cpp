#include "platform/win32/form_pictures.h"

#include "platform/win32/resource_ids.h"

namespace quill::platform {

namespace {

int ResourceId(dialogs::Picture picture) {
  switch (picture) {
    case dialogs::Picture::Padlock:
      return QUILL_ICON_PADLOCK;
    case dialogs::Picture::Warning:
      return QUILL_ICON_WARNING;
    case dialogs::Picture::Fish:
      return QUILL_ICON_FISH;
    case dialogs::Picture::None:
      break;
  }
  return 0;
}

}  // namespace

HICON LoadPicture(dialogs::Picture picture, int size) {
  const int id = ResourceId(picture);
  if (id == 0) return nullptr;
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       size, size, LR_SHARED));
}

}  // namespace quill::platform
