#include "app/mode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

namespace quill::app {
namespace {

struct ModeCase {
  const char* commandLine;
  Mode mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << '"' << c.commandLine << '"'; }

class ModeFromCommandLineTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeFromCommandLineTest, PicksModeFromFirstTwoCharacters) {
  EXPECT_EQ(ModeFromCommandLine(GetParam().commandLine), GetParam().mode)
      << "command line \"" << GetParam().commandLine << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ModeFromCommandLineTest,
    ::testing::Values(ModeCase{"/P", Mode::Preview}, ModeCase{"/p 1234", Mode::Preview},
                      ModeCase{"/p1234", Mode::Preview}, ModeCase{"/C", Mode::Configure},
                      ModeCase{"/c:1234", Mode::Configure}, ModeCase{"/a", Mode::ChangePassword},
                      ModeCase{"/A 5", Mode::ChangePassword}, ModeCase{"", Mode::Saver},
                      ModeCase{"/", Mode::Saver}, ModeCase{"/S", Mode::Saver},
                      ModeCase{"/s", Mode::Saver}, ModeCase{"-c", Mode::Saver},
                      ModeCase{"-p", Mode::Saver}, ModeCase{" /c", Mode::Saver},
                      ModeCase{"C:/", Mode::Saver}, ModeCase{"/X", Mode::Saver}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores.
      std::string name = "Line" + std::to_string(param.index) + "_";
      for (const char* c = param.param.commandLine; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST(PreviewHostTest, IsTheWindowNumberThatFollowsThePreviewSwitch) {
  struct Case {
    const char* line = nullptr;
    std::optional<platform::WindowHandle> host;
  };
  const Case cases[] = {
      {"/p 1234", 1234},          {"/P 66048", 66048},
      {"/p:1234", 1234},          {"/p", std::nullopt},
      {"/p ", std::nullopt},      {"/p 0", std::nullopt},
      {"/p  1234", std::nullopt},  // one separator only
      {"/p1234", std::nullopt},   {"/p 12x4", std::nullopt},
      {"/p -5", std::nullopt},    {"/p 99999999999999999999999", std::nullopt},  // does not fit
      {"/c 1234", std::nullopt},  {" /p 1234", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewHostFromCommandLine(c.line), c.host) << c.line;
}

}  // namespace
}  // namespace quill::app
