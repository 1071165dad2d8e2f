#include "dialogs/message_text.h"

#include <gtest/gtest.h>

namespace quill::dialogs {
namespace {

TEST(MessageTextTest, GivesEveryLoneCarriageReturnALineFeed) {
  EXPECT_EQ(WithCrLf("a\rb"), "a\r\nb");
  EXPECT_EQ(WithCrLf("a\r\rb\r"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(WithCrLf("a\r\nb\n"), "a\r\nb\n");
  EXPECT_EQ(WithCrLf("\xC3\xA9\r"), "\xC3\xA9\r\n");  // UTF-8 passes as it is
}

}  // namespace
}  // namespace quill::dialogs
