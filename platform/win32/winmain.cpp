#include <windows.h>

#include <string>

#include "app/mode.h"

namespace {

// The program's arguments without its own name, as the command-line modes read them.
std::string Arguments() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  while (*line != L'\0' && (quoted || (*line != L' ' && *line != L'\t'))) {
    if (*line == L'"') quoted = !quoted;
    ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  const int size = WideCharToMultiByte(CP_ACP, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? static_cast<std::size_t>(size - 1) : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_ACP, 0, line, -1, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const quill::app::Mode mode = quill::app::ModeFromCommandLine(Arguments());
  if (mode == quill::app::Mode::Preview) return 0;
  return 0;
}
