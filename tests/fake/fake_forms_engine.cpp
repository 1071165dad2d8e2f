#include "fake/fake_forms_engine.h"

namespace quill::testing {

void FakeFormsEngine::ShowModal(const platform::FormLayout& layout, platform::FormHandler& form) {
  shown.emplace_back(layout.name);
  FakeFormHost host(layout);
  host.Open(form);
  if (!host.closed() && user) user(host);
  if (!host.closed()) host.CloseFromOutside();
}

}  // namespace quill::testing
