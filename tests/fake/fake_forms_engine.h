#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fake/fake_form_host.h"
#include "platform/forms_engine.h"

namespace quill::testing {

// Runs each form on a FakeFormHost made from its layout: opens it, lets
// `user` act on it, and closes it from outside if it is still open.
class FakeFormsEngine final : public platform::FormsEngine {
 public:
  // The layouts shown, by name, in the order they opened (nested ones too).
  std::vector<std::string> shown;
  std::function<void(FakeFormHost&)> user;
  platform::WindowHandle outerOwner = 0;

  void ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) override;
  void SetOuterOwner(platform::WindowHandle window) override { outerOwner = window; }
  void BringForward() override {}
};

}  // namespace quill::testing
