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

// GoogleTest finds this by the argument's namespace and prints the line itself in place of the
// struct's bytes.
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
                      ModeCase{"C:/", Mode::Saver}, ModeCase{"/X", Mode::Saver},
                      ModeCase{"/w", Mode::Window}, ModeCase{"/W", Mode::Window},
                      ModeCase{"-w", Mode::Window}, ModeCase{"-W 1234", Mode::Window},
                      ModeCase{" /w", Mode::Saver}, ModeCase{"w", Mode::Saver}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores.
      std::string name = "Line" + std::to_string(param.index) + "_";
      for (const char* c = param.param.commandLine; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

// The window number after "/p" (the preview's host) or "/c" (the settings dialog's owner).
TEST(SwitchWindowTest, IsTheNumberThatFollowsItsSwitch) {
  struct Case {
    const char* line = nullptr;
    std::optional<platform::WindowHandle> host;
    std::optional<platform::WindowHandle> owner;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"/p 1234", 1234, none},   {"/P 66048", 66048, none},
      {"/p:1234", 1234, none},   {"/c:1234", none, 1234},
      {"/C 66048", none, 66048}, {"/c", none, none},
      {"/p", none, none},        {"/p ", none, none},
      {"/c:", none, none},       {"/p 0", none, none},
      {"/c:0", none, none},      {"/p  1234", none, none},  // one separator only
      {"/c: 1234", none, none},  {"/p1234", none, none},
      {"/c1234", none, none},    {"/p 12x4", none, none},
      {"/p -5", none, none},     {"/c:99999999999999999999999", none, none},  // does not fit
      {"/a 1234", none, none},   {" /p 1234", none, none},
      {" /c:1234", none, none},
  };
  for (const Case& c : cases) {
    // Both functions see every line, so a preview's number must not turn up as an owner, nor the
    // other way round. A number counts only after exactly one space or colon, and 0 gives none
    // because it names no window.
    EXPECT_EQ(PreviewHostFromCommandLine(c.line), c.host) << c.line;
    EXPECT_EQ(SetupOwnerFromCommandLine(c.line), c.owner) << c.line;
  }
}

}  // namespace
}  // namespace quill::app
