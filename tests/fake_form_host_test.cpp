#include "fake/fake_form_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "form_host_cases.h"

namespace quill::testing {
namespace {

// The fake's keys and focus against the Win32 forms engine's
// (tests/win32/forms_engine_test.cpp).
class FakeFormHostKeysTest : public ::testing::TestWithParam<FormHostCase> {};

TEST_P(FakeFormHostKeysTest, HandlesKeysAndFocusAsWindowsDoes) {
  RecordingForm form(GetParam());
  FakeFormHost host(*GetParam().layout);
  host.Open(form);
  for (const Keystroke& key : GetParam().keys) {
    if (key.alt) {
      host.PressMnemonic(static_cast<char>(key.character));
    } else {
      host.PressKey(key.keyCode, key.character);
    }
  }
  host.CloseFromOutside();
  EXPECT_THAT(form.log, ::testing::ElementsAreArray(GetParam().log));
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeFormHostKeysTest, ::testing::ValuesIn(kFormHostCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quill::testing
