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
  for (const Write& w : c.writes) {
    EXPECT_EQ(profile.WriteString(file, w.section, w.key, w.value), c.saved) << w.key;
  }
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

class IniProfileFailedWriteTest : public ::testing::TestWithParam<RefusedWriteCase> {};

TEST_P(IniProfileFailedWriteTest, ReportsItAndChangesNothing) {
  const RefusedWriteCase& c = GetParam();
  ScratchFolder folder;
  if (c.needsPermissions && !PermissionsBind(folder.Path())) {
    GTEST_SKIP() << "folder permissions do not bind this user";
  }
  const fs::path file = c.make(folder.Path());
  const auto before = FolderContents(folder.Path());
  ini::IniProfile profile;
  EXPECT_FALSE(profile.WriteString(file.u8string(), "Quillmere", "NumFish", "2"));
  EXPECT_EQ(FolderContents(folder.Path()), before);
  Unlock(folder.Path());
}

INSTANTIATE_TEST_SUITE_P(Cases, IniProfileFailedWriteTest, ::testing::ValuesIn(kRefusedWriteCases),
                         CaseName<RefusedWriteCase>);

// A file of mode 000, as another owner's is to this user (root reads it all
// the same: the case runs again as a user whom permissions bind).
TEST(IniProfileUnreadableFileTest, IsNotReadableReadsAsEmptyAndTakesNoWrite) {
  ScratchFolder folder;
  if (!PermissionsBind(folder.Path())) GTEST_SKIP() << "file permissions do not bind this user";
  const std::string file = folder.File("case.ini");
  WriteBytes(file, kStoredFile);
  fs::permissions(fs::u8path(file), fs::perms::none);
  ini::IniProfile profile;
  EXPECT_FALSE(profile.FileReadable(file));
  EXPECT_EQ(profile.GetString(file, "Quillmere", "NumFish", 128), "");
  EXPECT_FALSE(profile.WriteString(file, "Quillmere", "NumFish", "2"));
  Unlock(folder.Path());
  EXPECT_EQ(ReadBytes(file), kStoredFile);
}

class IniProfileCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(IniProfileCopyTest, CopiesTheBytesToANewFile) {
  const CopyCase& c = GetParam();
  ScratchFolder folder;
  c.make(folder.Path());
  ini::IniProfile profile;
  const std::string to = (folder.Path() / c.to).u8string();
  EXPECT_EQ(profile.CopyFileBytes(folder.File("from.ini"), to), c.copied);
  EXPECT_EQ(ReadBytes(to), c.toAfter);
  EXPECT_EQ(profile.FileReadable(to), c.toAfter.has_value());
  // The copy takes a write, whatever the source allowed.
  if (c.copied) {
    EXPECT_TRUE(profile.WriteString(to, "Quillmere", "NumFish", "2"));
  }
  Unlock(folder.Path());
}

INSTANTIATE_TEST_SUITE_P(Cases, IniProfileCopyTest, ::testing::ValuesIn(kCopyCases),
                         CaseName<CopyCase>);

TEST(IniProfileFileTest, ExistsOnlyAsAFileAndIsRemovedAsOne) {
  ScratchFolder folder;
  ini::IniProfile profile;
  const std::string file = folder.File("case.ini");
  EXPECT_FALSE(profile.FileReadable(file));
  WriteBytes(file, kStoredFile);
  EXPECT_TRUE(profile.FileReadable(file));
  profile.RemoveFile(file);
  EXPECT_FALSE(profile.FileReadable(file));
  profile.RemoveFile(file);  // a missing file is no error
  fs::create_directory(fs::u8path(file));
  EXPECT_FALSE(profile.FileReadable(file));
  profile.RemoveFile(file);
  EXPECT_TRUE(fs::is_directory(fs::u8path(file)));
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
// to: reads and writes must neither crash nor hang, a write reported as done
// must read back, and one reported as refused must leave the file byte for byte.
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
    if (!profile.WriteString(file, "Quillmere", "NumFish", "5")) {
      ASSERT_EQ(ReadBytes(file), bytes) << "a refused write changed the file";
      continue;
    }
    ASSERT_EQ(profile.GetString(file, "Quillmere", "NumFish", 128), "5")
        << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace quill::testing
