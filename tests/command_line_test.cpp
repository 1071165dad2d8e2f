#include "app/command_line.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quill::app
