#include "ini/ini_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ini_cases.h"
#include "scratch_folder.h"
#include "settings/settings_store.h"

namespace quill::testing {
namespace {

namespace fs = std::filesystem;

using settings::ReadSetting;

class IniProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniProfileReadTest, ReadsAsKernel32Does) {
  const ReadCase& c = GetParam();
  ScratchFolder folder;
  const std::string file = folder.File("case.ini");
  if (c.file) WriteBytes(file, *c.file);
  ini::IniProfile profile;
  EXPECT_EQ(ReadSetting(profile, file, c.section, c.key), c.expected);
  EXPECT_EQ(ReadBytes(file), c.file) << "a read changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, IniProfileReadTest, ::testing::ValuesIn(kReadCases),
                         CaseName<ReadCase>);

class IniProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniProfileWriteTest, WritesAsKernel32Does) {
  const WriteCase& c = GetParam();
  ScratchFolder folder;
  const std::string file = folder.File("case.ini");
  if (c.initial) WriteBytes(file, *c.initial);
  ini::IniProfile profile;
  for (const Write& w : c.writes) profile.WriteString(file, w.section, w.key, w.value);
  EXPECT_EQ(ReadBytes(file), c.expected);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniProfileWriteTest, ::testing::ValuesIn(kWriteCases),
                         CaseName<WriteCase>);

// A write replaces the file by a new one; what the old one was to the
// system stays.
TEST(IniProfileReplaceTest, KeepsPermissions) {
  ScratchFolder folder;
  const std::string file = folder.File("case.ini");
  WriteBytes(file, "[Quillmere]\r\nNumFish=1\r\n");
  fs::permissions(fs::u8path(file),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::perms before = fs::status(fs::u8path(file)).permissions();
  ini::IniProfile().WriteString(file, "Quillmere", "NumFish", "2");
  EXPECT_EQ(fs::status(fs::u8path(file)).permissions(), before);
  EXPECT_EQ(ReadBytes(file), "[Quillmere]\r\nNumFish=2\r\n");
}

TEST(IniProfileReplaceTest, WritesThroughALink) {
  ScratchFolder folder;
  const std::string target = folder.File("target.ini");
  const std::string link = folder.File("link.ini");
  WriteBytes(target, "[Quillmere]\r\nNumFish=1\r\n");
  std::error_code error;
  fs::create_symlink(fs::u8path(target), fs::u8path(link), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  ini::IniProfile().WriteString(link, "Quillmere", "NumFish", "2");
  EXPECT_TRUE(fs::is_symlink(fs::u8path(link)));
  EXPECT_EQ(ReadBytes(target), "[Quillmere]\r\nNumFish=2\r\n");
}

TEST(IniProfileFailedWriteTest, MissingFolderGetsNoFile) {
  ScratchFolder folder;
  const std::string file = folder.File("absent/case.ini");
  ini::IniProfile().WriteString(file, "Quillmere", "NumFish", "1");
  EXPECT_FALSE(fs::exists(folder.Path() / "absent"));
}

TEST(IniProfileFailedWriteTest, ReadOnlyFileKeepsItsBytes) {
  ScratchFolder folder;
  const std::string file = folder.File("case.ini");
  WriteBytes(file, "[Quillmere]\nNumFish=1\n");
  fs::permissions(fs::u8path(file),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ini::IniProfile().WriteString(file, "Quillmere", "NumFish", "2");
  fs::permissions(fs::u8path(file), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(file), "[Quillmere]\nNumFish=1\n");
}

TEST(IniProfileFailedWriteTest, FolderInPlaceOfFileStays) {
  ScratchFolder folder;
  const std::string file = folder.File("case.ini");
  fs::create_directory(fs::u8path(file));
  ini::IniProfile profile;
  profile.WriteString(file, "Quillmere", "NumFish", "2");
  EXPECT_TRUE(fs::is_directory(fs::u8path(file)));
  EXPECT_EQ(profile.GetString(file, "Quillmere", "NumFish", 128), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(IniProfileFailedWriteTest, UnwritableFolderKeepsOldFile) {
  ScratchFolder folder;
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  const std::string file = (locked / "case.ini").u8string();
  WriteBytes(file, "[Quillmere]\nNumFish=1\n");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const bool writable = std::ofstream(locked / "probe").good();
  if (!writable) ini::IniProfile().WriteString(file, "Quillmere", "NumFish", "2");
  const auto left = std::distance(fs::directory_iterator(locked), fs::directory_iterator());
  fs::permissions(locked, fs::perms::owner_all);
  if (writable) GTEST_SKIP() << "folder permissions do not bind this user";
  EXPECT_EQ(ReadBytes(file), "[Quillmere]\nNumFish=1\n");
  EXPECT_EQ(left, 1);
}

// kernel32 writes such a file back with the mark at its very start and from
// then on reads it as UTF-16, losing every key; a blank line first keeps it 8-bit.
TEST(IniProfileDamagedFileTest, FirstLineLikeAByteOrderMarkKeepsTheFile8Bit) {
  for (const std::string mark : {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"}) {
    ScratchFolder folder;
    const std::string file = folder.File("case.ini");
    WriteBytes(file, "\n" + mark + "=1\n[Quillmere]\nNumFish=1\n");
    ini::IniProfile profile;
    profile.WriteString(file, "Quillmere", "NumFish", "2");
    EXPECT_EQ(ReadBytes(file), "\r\n" + mark + "=1\r\n[Quillmere]\r\nNumFish=2\r\n");
    EXPECT_EQ(ReadSetting(profile, file, "Quillmere", "NumFish"), "2");
  }
}

// Files of random bytes, heavy in the characters the format gives meaning
// to: reads and writes must neither crash nor hang, and a written key must
// read back unless the file was left byte for byte as it was.
TEST(IniProfileDamagedFileTest, RandomBytesReadAndWriteSafely) {
  const std::string alphabet = Bytes("[]=;#\"' \t\r\n\x1A\0\xFF\xFE\xEF\xBB\xBFQuillmereNumFish");
  std::mt19937 random(20240607);
  ScratchFolder folder;
  ini::IniProfile profile;
  for (int round = 0; round < 300; ++round) {
    const std::string file = folder.File("case" + std::to_string(round) + ".ini");
    std::string bytes(random() % 400, '\0');
    for (char& byte : bytes) {
      byte = random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
    }
    WriteBytes(file, bytes);
    profile.GetString(file, "Quillmere", "NumFish", 128);
    profile.WriteString(file, "Quillmere", "NumFish", "5");
    if (ReadBytes(file) == bytes) continue;
    ASSERT_EQ(profile.GetString(file, "Quillmere", "NumFish", 128), "5")
        << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace quill::testing
