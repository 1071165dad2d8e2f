#include "app/command_line.h"

namespace quill::app {

std::wstring_view ArgumentsOf(std::wstring_view commandLine) {
  constexpr std::wstring_view kBlanks = L" \t";
  std::size_t end = 0;
  bool quoted = false;
  for (; end < commandLine.size(); ++end) {
    const wchar_t c = commandLine[end];
    if (c == L'"') quoted = !quoted;
    if (!quoted && kBlanks.find(c) != std::wstring_view::npos) break;
  }
  // end is at the separating blank, or at the end of the line.
  return end < commandLine.size() ? commandLine.substr(end + 1) : std::wstring_view();
}

}  // namespace quill::app
