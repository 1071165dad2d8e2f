#include "settings/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "settings/settings_store.h"

namespace quill::settings {
namespace {

using ::testing::ElementsAreArray;

constexpr char kBeside[] = "C:\\Program Files\\Fish\\corvelss.ini";
constexpr char kUser[] = "C:\\Users\\pat\\AppData\\Roaming\\Quillmere\\corvelss.ini";

using Sections = std::map<std::string, std::map<std::string, std::string>>;

const Sections kStored = {{"Quillmere", {{"NumFish", "3"}, {"FishSpeed", "2"}}},
                          {"Other", {{"Keep", "this"}}}};

TEST(ChooseSettingsFileTest, TheUsersFileOnceItExistsOtherwiseTheOneBesideTheProgram) {
  testing::FakePlatform platform;
  Settings settings;
  ChooseSettingsFile(platform, "C:\\Program Files\\Fish", "C:\\Users\\pat\\AppData\\Roaming",
                     settings);
  EXPECT_EQ(settings.IniFile, kBeside);
  EXPECT_EQ(settings.UserIniFile, kUser);

  platform.profile[kUser] = {};
  ChooseSettingsFile(platform, "C:\\Program Files\\Fish", "C:\\Users\\pat\\AppData\\Roaming",
                     settings);
  EXPECT_EQ(settings.IniFile, kUser);

  ChooseSettingsFile(platform, "C:\\Program Files\\Fish", "", settings);
  EXPECT_EQ(settings.IniFile, kBeside);
  EXPECT_EQ(settings.UserIniFile, "");
}

// Another owner's file in the user's folder reads as empty: taken for the
// file in use, it would run a protected saver unprotected.
TEST(ChooseSettingsFileTest, AUsersFileThatCannotBeReadIsNotTheFileInUse) {
  testing::FakePlatform platform;
  platform.profile[kBeside] = {{"Quillmere", {{"PWProtected", "True"}}}};
  platform.profile[kUser] = {{"Quillmere", {{"PWProtected", "False"}}}};
  platform.unreadable = {kUser};
  platform.unwritable = {kBeside};
  Settings settings;
  ChooseSettingsFile(platform, "C:\\Program Files\\Fish", "C:\\Users\\pat\\AppData\\Roaming",
                     settings);
  EXPECT_EQ(settings.IniFile, kBeside);
  LoadSettings(platform, settings);
  EXPECT_TRUE(settings.PWProtected);

  // A save that reaches neither file says so, naming both.
  const SaveResult result = SaveSetting(platform, settings, "NumFish", "5");
  EXPECT_FALSE(result.saved);
  EXPECT_THAT(result.triedFiles, ElementsAreArray({kBeside, kUser}));
  EXPECT_EQ(settings.IniFile, kBeside);
  EXPECT_EQ(platform.profile[kUser]["Quillmere"]["PWProtected"], "False");
}

struct SaveCase {
  const char* name;
  std::string inUse;               // the file in use when the save starts
  std::string userFile;            // "" when the system names no folder
  std::optional<Sections> beside;  // nullopt: no file beside the program
  std::optional<Sections> user;    // nullopt: no file of the user's
  std::set<std::string> unwritable;
  std::string value;  // of NumFish
  bool saved;
  std::vector<std::string> tried;  // when not saved
  std::string inUseAfter;
  std::optional<Sections> besideAfter;  // nullopt: no file
  std::optional<Sections> userAfter;
};
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

Sections With(Sections sections, const std::string& value) {
  sections["Quillmere"]["NumFish"] = value;
  return sections;
}

const SaveCase kSaveCases[] = {
    {"BesideTheProgramWhereItMayWrite",
     kBeside,
     kUser,
     kStored,
     std::nullopt,
     {},
     "5",
     true,
     {},
     kBeside,
     With(kStored, "5"),
     std::nullopt},
    {"TheUsersFileTakesAllOfTheOtherAndTheChange",
     kBeside,
     kUser,
     kStored,
     std::nullopt,
     {kBeside},
     "5",
     true,
     {},
     kUser,
     kStored,
     With(kStored, "5")},
    {"TheUsersFileWithTheChangeAloneWhereThereWasNone",
     kBeside,
     kUser,
     std::nullopt,
     std::nullopt,
     {kBeside},
     "5",
     true,
     {},
     kUser,
     std::nullopt,
     With({}, "5")},
    {"NoFileWritableLeavesEveryFileAsItWas",
     kBeside,
     kUser,
     kStored,
     std::nullopt,
     {kBeside, kUser},
     "5",
     false,
     {kBeside, kUser},
     kBeside,
     kStored,
     std::nullopt},
    {"NoFolderOfTheUsersToMoveTo",
     kBeside,
     "",
     kStored,
     std::nullopt,
     {kBeside},
     "5",
     false,
     {kBeside},
     kBeside,
     kStored,
     std::nullopt},
    {"TheUsersFileInUseIsNotCopiedAgain",
     kUser,
     kUser,
     kStored,
     With(kStored, "1"),
     {kUser},
     "5",
     false,
     {kUser},
     kUser,
     kStored,
     With(kStored, "1")},
    // The copy is made but refuses the value: it goes again.
    {"ACopyThatRefusesTheValueIsRemoved",
     kBeside,
     kUser,
     kStored,
     std::nullopt,
     {kBeside},
     "5\n[Other]",
     false,
     {kBeside, kUser},
     kBeside,
     kStored,
     std::nullopt},
};

class SaveSettingTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveSettingTest, WritesWhereItCanAndTellsWhereItCouldNot) {
  const SaveCase& c = GetParam();
  testing::FakePlatform platform;
  if (c.beside) platform.profile[kBeside] = *c.beside;
  if (c.user) platform.profile[kUser] = *c.user;
  platform.unwritable = c.unwritable;
  Settings settings;
  settings.IniFile = c.inUse;
  settings.UserIniFile = c.userFile;

  const SaveResult result = SaveSetting(platform, settings, "NumFish", c.value);
  EXPECT_EQ(result.saved, c.saved);
  EXPECT_THAT(result.triedFiles, ElementsAreArray(c.tried));
  EXPECT_EQ(settings.IniFile, c.inUseAfter);
  const auto contents = [&](const char* file) -> std::optional<Sections> {
    const auto found = platform.profile.find(file);
    if (found == platform.profile.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(contents(kBeside), c.besideAfter);
  EXPECT_EQ(contents(kUser), c.userAfter);
}

TEST(SaveSettingUnreadableTest, AFileBesideTheProgramThatCannotBeReadLeavesTheUsersFileTheChange) {
  testing::FakePlatform platform;
  platform.profile[kBeside] = kStored;
  platform.unreadable = {kBeside};
  Settings settings;
  settings.IniFile = kBeside;
  settings.UserIniFile = kUser;
  const SaveResult saved = SaveSetting(platform, settings, "NumFish", "5");
  EXPECT_TRUE(saved.saved);
  EXPECT_EQ(settings.IniFile, kUser);
  EXPECT_EQ(platform.profile[kUser], With({}, "5"));

  // Where the user's file cannot take it either, both are named: both failed.
  settings.IniFile = kBeside;
  platform.profile.erase(kUser);
  platform.unwritable = {kUser};
  const SaveResult failed = SaveSetting(platform, settings, "NumFish", "5");
  EXPECT_FALSE(failed.saved);
  EXPECT_THAT(failed.triedFiles, ElementsAreArray({kBeside, kUser}));
  EXPECT_EQ(platform.profile.count(kUser), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveSettingTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quill::settings
