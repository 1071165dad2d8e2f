#include "platform/form_layout.h"

namespace quill::platform {

std::string ControlName(const Control& control) {
  std::string name(control.name);
  if (control.index >= 0) name += "(" + std::to_string(control.index) + ")";
  return name;
}

const Control* FindControl(const FormLayout& layout, std::string_view name) {
  for (const Control& control : layout) {
    if (ControlName(control) == name) return &control;
  }
  return nullptr;
}

}  // namespace quill::platform
