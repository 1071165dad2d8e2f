#include "app/mode.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace quill::app {

namespace {

struct Switch {
  std::string_view text;
  Mode mode;
};

constexpr std::array<Switch, 5> kSwitches{{
    {"/P", Mode::Preview},
    {"/C", Mode::Configure},
    {"/A", Mode::ChangePassword},
    {"/W", Mode::Window},
    {"-W", Mode::Window},
}};

// The window number that follows the switch of `mode` and one blank or colon.
std::optional<platform::WindowHandle> WindowAfterSwitch(std::string_view commandLine, Mode mode) {
  if (ModeFromCommandLine(commandLine) != mode || commandLine.size() < 4) return {};
  if (commandLine[2] != ' ' && commandLine[2] != ':') return {};
  const std::string_view number = commandLine.substr(3);
  platform::WindowHandle window = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), window);
  if (error != std::errc() || end != number.data() + number.size() || window == 0) return {};
  return window;
}

}  // namespace

Mode ModeFromCommandLine(std::string_view commandLine) {
  std::string head(commandLine.substr(0, 2));
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Switch& s : kSwitches) {
    if (head == s.text) return s.mode;
  }
  return Mode::Saver;
}

std::optional<platform::WindowHandle> PreviewHostFromCommandLine(std::string_view commandLine) {
  return WindowAfterSwitch(commandLine, Mode::Preview);
}

std::optional<platform::WindowHandle> SetupOwnerFromCommandLine(std::string_view commandLine) {
  return WindowAfterSwitch(commandLine, Mode::Configure);
}

}  // namespace quill::app
