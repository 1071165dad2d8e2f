#include "saver/preview_form.h"

namespace quill::saver {

void PreviewForm::Start() {
  fish_.InitFish();
  fish_.MoveFish();
}

}  // namespace quill::saver
