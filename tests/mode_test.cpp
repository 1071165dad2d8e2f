#include "app/mode.h"

#include <gtest/gtest.h>

#include <cctype>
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

}  // namespace
}  // namespace quill::app
