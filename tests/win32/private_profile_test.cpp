/*
 * Holds the kernel32 profile functions and the portable INI engine to the same results on the same
 * input. Table cases check kernel32 against the expected value first, then the portable engine
 * against kernel32. Reads share one file, while writes give each engine its own copy so that
 * neither works on the other's output. The failure and copy tests run the engines one after the
 * other, each in a new folder. Generated files have no expected values, so there the engines are
 * compared just with each other.
 */
#include "win32/private_profile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <utility>

#include "ini/ini_profile.h"
#include "ini_cases.h"
#include "scratch_folder.h"
#include "settings/settings_store.h"

namespace quill::testing {
namespace {

namespace fs = std::filesystem;

using settings::ReadSetting;

// Each case runs against kernel32, and the portable engine must give the
// same answer on the same input.
class PrivateProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PrivateProfileReadTest, ReadsAsTheTableSaysAndBothEnginesAgree) {
  const ReadCase& c = GetParam();
  ScratchFolder folder;
  const std::string file = folder.File("case.ini");
  // A case without a file leaves case.ini absent, so it looks up a key in a missing file. A case
  // holding an empty string is still written.
  if (c.file) WriteBytes(file, *c.file);
  win32::PrivateProfile kernel32;
  ini::IniProfile portable;
  const std::string fromKernel32 = ReadSetting(kernel32, file, c.section, c.key);
  // EXPECT does not stop the test, so a failure report shows whether kernel32 departs from the
  // table, the portable engine from kernel32, or both.
  EXPECT_EQ(fromKernel32, c.expected);
  EXPECT_EQ(ReadSetting(portable, file, c.section, c.key), fromKernel32);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivateProfileReadTest, ::testing::ValuesIn(kReadCases),
                         CaseName<ReadCase>);

// The bytes each engine leaves in its own copy of the file, and whether
// every write reported success.
struct Written {
  // An empty optional means no file could be read after the writes, which is different from a file
  // of zero bytes.
  std::optional<std::string> kernel32;
  std::optional<std::string> portable;
  bool kernel32Saved = true;
  bool portableSaved = true;
};

// Applies the same writes in the same order to two files that start out equal. Without initial
// bytes neither file exists beforehand, so the first write meets a missing file.
Written WriteWithBoth(const std::optional<std::string>& initial, const std::vector<Write>& writes) {
  ScratchFolder folder;
  const std::string kernel32File = folder.File("kernel32.ini");
  const std::string portableFile = folder.File("portable.ini");
  if (initial) {
    WriteBytes(kernel32File, *initial);
    WriteBytes(portableFile, *initial);
  }
  win32::PrivateProfile kernel32;
  ini::IniProfile portable;
  bool kernel32Saved = true;
  bool portableSaved = true;
  for (const Write& w : writes) {
    // The call stands to the left of && so that it runs even after an earlier failure. With
    // results true, false, true the flag ends false, yet the third write was still made; the other
    // order would skip it.
    kernel32Saved = kernel32.WriteString(kernel32File, w.section, w.key, w.value) && kernel32Saved;
    portableSaved = portable.WriteString(portableFile, w.section, w.key, w.value) && portableSaved;
  }
  // Both files are read while the return value is built, before the scratch folder goes out of
  // scope.
  return {ReadBytes(kernel32File), ReadBytes(portableFile), kernel32Saved, portableSaved};
}

class PrivateProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PrivateProfileWriteTest, WritesAsTheTableSaysAndBothEnginesAgree) {
  const WriteCase& c = GetParam();
  const Written written = WriteWithBoth(c.initial, c.writes);
  EXPECT_EQ(written.kernel32, c.expected);
  EXPECT_EQ(written.portable, written.kernel32);
  EXPECT_EQ(written.kernel32Saved, c.saved);
  EXPECT_EQ(written.portableSaved, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivateProfileWriteTest, ::testing::ValuesIn(kWriteCases),
                         CaseName<WriteCase>);

// kernel32's engine and the portable one, each named for the trace.
struct BothEngines {
  win32::PrivateProfile kernel32;
  ini::IniProfile portable;
  std::array<std::pair<const char*, platform::ProfileFile*>, 2> Each() {
    // The pointers lead into this object, so it must outlive the array. The outer braces are for
    // std::array, the next for the array inside it, the innermost for each pair.
    return {{{"kernel32", &kernel32}, {"portable", &portable}}};
  }
};

// Each engine on a place of its own: both report the write as failed and
// change nothing.
class PrivateProfileFailedWriteTest : public ::testing::TestWithParam<RefusedWriteCase> {};

TEST_P(PrivateProfileFailedWriteTest, BothEnginesReportItAndChangeNothing) {
  const RefusedWriteCase& c = GetParam();
  BothEngines engines;
  for (const auto& [name, engine] : engines.Each()) {
    SCOPED_TRACE(name);
    // A new folder for each engine keeps what the first one leaves behind out of the second one's
    // snapshot.
    ScratchFolder folder;
    // The skip returns from the whole test, so it comes before the case has changed anything in
    // the folder.
    if (c.needsPermissions && !PermissionsBind(folder.Path())) {
      GTEST_SKIP() << "folder permissions do not bind this user";
    }
    const fs::path file = c.make(folder.Path());
    // Taken after make, so whatever the case itself set up counts as the unchanged state.
    const auto before = FolderContents(folder.Path());
    EXPECT_FALSE(engine->WriteString(file.u8string(), "Quillmere", "NumFish", "2"));
    EXPECT_EQ(FolderContents(folder.Path()), before);
    // Reached after a mismatch too, because EXPECT carries on; an ASSERT above would return
    // without unlocking the folder.
    Unlock(folder.Path());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivateProfileFailedWriteTest,
                         ::testing::ValuesIn(kRefusedWriteCases), CaseName<RefusedWriteCase>);

class PrivateProfileCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PrivateProfileCopyTest, BothEnginesCopyTheBytesToANewFile) {
  const CopyCase& c = GetParam();
  BothEngines engines;
  for (const auto& [name, engine] : engines.Each()) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    c.make(folder.Path());
    const std::string to = (folder.Path() / fs::u8path(c.to)).u8string();
    EXPECT_EQ(engine->CopyFileBytes(folder.File("from.ini"), to), c.copied);
    EXPECT_EQ(ReadBytes(to), c.toAfter);
    EXPECT_EQ(engine->FileReadable(to), c.toAfter.has_value());
    // A copy must also accept a write, so one that came out read-only fails here. This follows the
    // byte check because it alters the file.
    if (c.copied) {
      EXPECT_TRUE(engine->WriteString(to, "Quillmere", "NumFish", "2"));
    }
    // Runs for refused copies as well, so removing a file that may not be there must also end with
    // nothing readable.
    engine->RemoveFile(to);
    EXPECT_FALSE(engine->FileReadable(to));
    Unlock(folder.Path());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivateProfileCopyTest, ::testing::ValuesIn(kCopyCases),
                         CaseName<CopyCase>);

// Files strung together from the pieces the format gives meaning to, in all
// three encodings, to find differences the table does not think of.
TEST(ProfileEnginesAgreeTest, OnGeneratedFiles) {
  // A plain "\0" would become an empty string, since construction from a char pointer stops at the
  // first NUL; hence the helper for that piece.
  const std::vector<std::string> pieces = {
      "[", "]", "=", " ", "\t", "\r\n", "\n", "\r", ";", "#", "\"", "'", "\x1A", Bytes("\0"), "x",
      "1", "NumFish", "numfish", "Quillmere", "QUILLMERE", "Password", "[Quillmere]\r\n",
      // 8-bit characters, and UTF-8 sequences good and bad for the files that hold UTF-8
      "\xE9", "\xA0", "\x81", "\xBF", "\xC3\xA9", "\xE2\x82", "\xF0\x9F\x98\x80", "\xC0\xAF",
      "\xE0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
  const std::vector<std::pair<std::string, std::string>> lookups = {
      {"Quillmere", "NumFish"}, {"Quillmere", "Password"}, {"", "NumFish"}, {"Quillmere", ";"}};
  // The seed is fixed and the standard defines this generator's output, so every run builds the
  // same files. Plain remainders keep that true across libraries, which the standard distributions
  // do not promise.
  std::mt19937 random(1234);
  ScratchFolder folder;
  win32::PrivateProfile kernel32;
  ini::IniProfile portable;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // Joins 0 to 39 pieces; a count of 0 tests an empty text.
    for (std::size_t n = random() % 40; n > 0; --n) text += pieces[random() % pieces.size()];
    // Rounds 0, 3, 6 write the text as it is, rounds 1, 4, 7 put the UTF-8 mark in front, and
    // rounds 2, 5, 8 use UTF-16, where the flag alternates: true for 2, false for 5, true for 8.
    const std::string bytes = round % 3 == 0   ? text
                              : round % 3 == 1 ? "\xEF\xBB\xBF" + text
                                               : Utf16(text, round % 2 == 0);
    const std::string file = folder.File("read" + std::to_string(round) + ".ini");
    WriteBytes(file, bytes);
    for (const auto& [section, key] : lookups) {
      EXPECT_EQ(ReadSetting(portable, file, section, key),
                ReadSetting(kernel32, file, section, key))
          << "[" << section << "] " << key << " in " << ::testing::PrintToString(bytes);
    }
    // Starts from the generated bytes in a folder of its own, so the lookups above have no part in
    // the result.
    const Written written = WriteWithBoth(bytes, {{"Quillmere", "NumFish", "7"}});
    EXPECT_EQ(written.portable, written.kernel32) << ::testing::PrintToString(bytes);
    EXPECT_EQ(written.portableSaved, written.kernel32Saved) << ::testing::PrintToString(bytes);
  }
}

TEST(ProfileEnginesAgreeTest, OnEveryAnsiCharacterInAnAnsiAndAUtf8File) {
  const std::string value = HighBytes(0x21, 0xFF);
  // The two files differ just in the UTF-8 mark, so the same value is written once to each kind of
  // file.
  for (const std::string initial : {"[Quillmere]\r\n", "\xEF\xBB\xBF[Quillmere]\r\n"}) {
    const Written written = WriteWithBoth(initial, {{"Quillmere", "Password", value}});
    EXPECT_EQ(written.portable, written.kernel32) << ::testing::PrintToString(initial);
  }
}

TEST(PrivateProfileTest, FolderNamedOutsideTheAnsiCodePage) {
  ScratchFolder folder;
  const fs::path inner = folder.Path() / fs::u8path("Папка 文件夹");
  fs::create_directory(inner);
  const std::string file = (inner / "corvelss.ini").u8string();
  win32::PrivateProfile kernel32;
  settings::WriteSetting(kernel32, file, settings::kSection, settings::kNumFishKey, "4");
  // The file did not exist, so the write has to create it with the section header as well as the
  // key. The portable engine then reads what kernel32 wrote.
  EXPECT_EQ(ReadBytes(file), "[Quillmere]\r\nNumFish=4\r\n");
  EXPECT_EQ(ReadSetting(kernel32, file, settings::kSection, settings::kNumFishKey), "4");
  ini::IniProfile portable;
  EXPECT_EQ(ReadSetting(portable, file, settings::kSection, settings::kNumFishKey), "4");
}

TEST(PrivateProfileTest, PathThatIsNotUtf8ReadsEmptyAndWritesNothing) {
  ScratchFolder folder;
  // The byte 0xFF occurs nowhere in valid UTF-8, so this path cannot be converted.
  const std::string file = folder.File("case") + "\xFF.ini";
  BothEngines engines;
  for (const auto& [name, engine] : engines.Each()) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(engine->WriteString(file, "Quillmere", "NumFish", "1"));
    EXPECT_EQ(engine->GetString(file, "Quillmere", "NumFish", 128), "");
  }
  // Counts the folder's entries instead of looking for one name, so a file made under a garbled
  // name would be noticed too.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace quill::testing
