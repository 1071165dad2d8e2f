#include "app/command_line.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/text_case.h"

namespace quill::app {

namespace {

constexpr std::wstring_view kBlanks = L" \t";

wchar_t Upper(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(std::char_traits<wchar_t>::to_int_type(c));
  // Beyond the Basic Multilingual Plane, and halves of a pair, stay as they are.
  if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) return c;
  return static_cast<wchar_t>(platform::UpperCaseChar(static_cast<char16_t>(code)));
}

// Paths are compared as the file system compares them: in either letter case.
bool SameLetters(wchar_t a, wchar_t b) { return a == b || Upper(a) == Upper(b); }

// The length of the longest of `paths` that the line starts with, followed
// by a blank or the end; 0 for none.
std::size_t UnquotedPathLength(std::wstring_view line, const std::vector<std::wstring>& paths) {
  std::size_t longest = 0;
  for (const std::wstring& path : paths) {
    if (path.empty() || path.size() <= longest || path.size() > line.size()) continue;
    if (!std::equal(path.begin(), path.end(), line.begin(), SameLetters)) continue;
    if (path.size() < line.size() && kBlanks.find(line[path.size()]) == std::wstring_view::npos) {
      continue;
    }
    longest = path.size();
  }
  return longest;
}

}  // namespace

std::wstring_view ArgumentsOf(std::wstring_view commandLine,
                              const std::vector<std::wstring>& programPaths) {
  std::size_t end = UnquotedPathLength(commandLine, programPaths);
  if (end == 0) {
    bool quoted = false;
    for (; end < commandLine.size(); ++end) {
      const wchar_t c = commandLine[end];
      if (c == L'"') quoted = !quoted;
      if (!quoted && kBlanks.find(c) != std::wstring_view::npos) break;
    }
  }
  // end is at the separating blank, or at the end of the line.
  return end < commandLine.size() ? commandLine.substr(end + 1) : std::wstring_view();
}

}  // namespace quill::app
