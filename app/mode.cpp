#include "app/mode.h"

#include <array>
#include <cctype>
#include <string>

namespace quill::app {

namespace {

struct Switch {
  std::string_view text;
  Mode mode;
};

constexpr std::array<Switch, 3> kSwitches{{
    {"/P", Mode::Preview},
    {"/C", Mode::Configure},
    {"/A", Mode::ChangePassword},
}};

}  // namespace

Mode ModeFromCommandLine(std::string_view commandLine) {
  std::string head(commandLine.substr(0, 2));
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Switch& s : kSwitches) {
    if (head == s.text) return s.mode;
  }
  return Mode::Saver;
}

}  // namespace quill::app
