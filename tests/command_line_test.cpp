#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::app {
namespace {

TEST(CommandLineTest, ArgumentsAreWhatFollowsTheProgramName) {
  struct Case {
    const wchar_t* line;
    const wchar_t* arguments;
  };
  const Case cases[] = {
      {LR"("C:\Program Files\Quillmere.scr" /S)", L"/S"},
      {LR"(C:\Savers\Quillmere.scr /c:1234)", L"/c:1234"},
      {LR"(Quillmere.scr /p 1234)", L"/p 1234"},
      {L"Quillmere.scr\t/a", L"/a"},
      // Only the separating blank goes: the rest is the arguments' own.
      {LR"(Quillmere.scr  /c)", L" /c"},
      {LR"("C:\My Savers\Quillmere.scr"   /c)", L"  /c"},
      {LR"(Quillmere.scr)", L""},
      {LR"("C:\My Savers\Quillmere.scr")", L""},
      {LR"("C:\My Savers\Quillmere.scr"  )", L" "},
      {LR"(C:\My" "Savers\Quillmere.scr /c)", L"/c"},  // quotes mid-name
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsOf(c.line), c.arguments) << c.line;
}

// Started by its path unquoted, blanks and all: the program's own path, long
// or short and in any letter case, is the name, then the one-blank rule.
TEST(CommandLineTest, TheProgramsOwnPathUnquotedIsTheNameBlanksAndAll) {
  const std::vector<std::wstring> paths{LR"(C:\Program Files\Fish Savers\Quillmere.scr)",
                                        LR"(C:\PROGRA~1\FISHSA~1\QUILLM~1.SCR)"};
  struct Case {
    const wchar_t* line;
    const wchar_t* arguments;
  };
  const Case cases[] = {
      {LR"(C:\Program Files\Fish Savers\Quillmere.scr /p 1234)", L"/p 1234"},
      {LR"(c:\program files\FISH SAVERS\quillmere.SCR /c:66048)", L"/c:66048"},
      {LR"(C:\Program Files\Fish Savers\Quillmere.scr  /c)", L" /c"},
      {LR"(C:\Program Files\Fish Savers\Quillmere.scr)", L""},
      {LR"(C:\progra~1\fishsa~1\quillm~1.scr /s)", L"/s"},
      // Quoted, or another program's path: as before.
      {LR"("C:\Program Files\Fish Savers\Quillmere.scr" /a)", L"/a"},
      {LR"(C:\Program Files\Fish Savers\Quillmere.scrx /a)",
       LR"(Files\Fish Savers\Quillmere.scrx /a)"},
      {LR"(C:\Program Files\Other\Quillmere.scr /p 1234)", LR"(Files\Other\Quillmere.scr /p 1234)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsOf(c.line, paths), c.arguments) << c.line;
}

}  // namespace
}  // namespace quill::app
