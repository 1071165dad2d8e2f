#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace quill::win32 {
namespace {

// The program's own manifest, embedded here from the same resource script.
std::string EmbeddedManifest() {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(nullptr, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(nullptr, found));
}

// Without it a 32-bit build that may not write beside itself has its writes
// sent to a virtual store, where the 64-bit one fails.
TEST(ManifestTest, RunsAsTheUserWhoStartsIt) {
  const std::string manifest = EmbeddedManifest();
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}

}  // namespace
}  // namespace quill::win32
