#include "settings/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "fake/fake_platform.h"

namespace quill::settings {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kFile[] = "C:\\Saver\\corvelss.ini";

struct LoadCase {
  const char* name;
  std::map<std::string, std::string> stored;  // keys of the section; none: no file
  bool pwProtected;
  std::string password;
  std::int16_t fishSpeed;
  std::int16_t numFish;
  MonitorMode monitors = MonitorMode::Each;
  bool showClock = false;
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadSettingsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettingsTest, AppliesTheRules) {
  const LoadCase& c = GetParam();
  testing::FakePlatform platform;
  if (!c.stored.empty()) platform.profile[kFile][kSection] = c.stored;
  Settings loaded;
  loaded.IniFile = kFile;
  LoadSettings(platform, loaded);
  EXPECT_EQ(loaded.PWProtected, c.pwProtected);
  EXPECT_EQ(loaded.Password, c.password);
  EXPECT_EQ(loaded.FishSpeed, c.fishSpeed);
  EXPECT_EQ(loaded.NumFish, c.numFish);
  EXPECT_EQ(loaded.Monitors, c.monitors);
  EXPECT_EQ(loaded.ShowClock, c.showClock);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"NoFile", {}, false, "", 1, 0},
        LoadCase{
            "AllStored",
            {{"PWProtected", "True"}, {"Password", "pw"}, {"FishSpeed", "4"}, {"NumFish", "3"}},
            true,
            "pw",
            4,
            3},
        LoadCase{"TrueInLowerCase", {{"PWProtected", "true"}}, false, "", 1, 0},
        LoadCase{"TrueInCapitals", {{"PWProtected", "TRUE"}}, false, "", 1, 0},
        LoadCase{"PasswordTakenAsIs", {{"Password", " Mixed Case "}}, false, " Mixed Case ", 1, 0},
        LoadCase{"LongPasswordCut",
                 {{"Password", std::string(200, 'p')}},
                 false,
                 std::string(127, 'p'),
                 1,
                 0},
        LoadCase{"FishSpeedZero", {{"FishSpeed", "0"}}, false, "", 1, 0},
        LoadCase{"FishSpeedNegative", {{"FishSpeed", "-3"}}, false, "", 1, 0},
        LoadCase{"FishSpeedTooHigh", {{"FishSpeed", "12"}}, false, "", 10, 0},
        LoadCase{"NumFishTooHigh", {{"NumFish", "9"}}, false, "", 1, 5},
        LoadCase{"NumFishNegative", {{"NumFish", "-3"}}, false, "", 1, 0},
        LoadCase{"Int16Limits", {{"FishSpeed", "-32768"}, {"NumFish", "32767"}}, false, "", 1, 5},
        LoadCase{
            "BlanksAroundDigits", {{"FishSpeed", "\t7\t"}, {"NumFish", " 4 "}}, false, "", 7, 4},
        LoadCase{"PlusSign", {{"NumFish", "+4"}}, false, "", 1, 4},
        LoadCase{"LettersAfterDigits", {{"FishSpeed", "4x"}, {"NumFish", "4x"}}, false, "", 1, 0},
        LoadCase{"Fraction", {{"FishSpeed", "2.5"}, {"NumFish", "2.5"}}, false, "", 1, 0},
        LoadCase{"Hexadecimal", {{"NumFish", "0x3"}}, false, "", 1, 0},
        LoadCase{"Beyond16Bits", {{"FishSpeed", "70000"}, {"NumFish", "32768"}}, false, "", 1, 0},
        LoadCase{"Empty", {{"FishSpeed", ""}, {"NumFish", ""}}, false, "", 1, 0},
        LoadCase{"BlanksOnly", {{"NumFish", " \t "}}, false, "", 1, 0},
        LoadCase{"TwoSigns", {{"NumFish", "+-3"}}, false, "", 1, 0},
        LoadCase{"BlankAfterSign", {{"NumFish", "- 3"}}, false, "", 1, 0},
        LoadCase{"MonitorsSpan", {{"Monitors", "Span"}}, false, "", 1, 0, MonitorMode::Span},
        LoadCase{
            "MonitorsPrimary", {{"Monitors", "Primary"}}, false, "", 1, 0, MonitorMode::Primary},
        LoadCase{"MonitorsEach", {{"Monitors", "Each"}}, false, "", 1, 0, MonitorMode::Each},
        LoadCase{"MonitorsAnyCase", {{"Monitors", "sPAN"}}, false, "", 1, 0, MonitorMode::Span},
        LoadCase{"MonitorsEmpty", {{"Monitors", ""}}, false, "", 1, 0, MonitorMode::Each},
        LoadCase{"MonitorsUnknown", {{"Monitors", "Both"}}, false, "", 1, 0, MonitorMode::Each},
        LoadCase{"MonitorsPrefixOnly", {{"Monitors", "Prim"}}, false, "", 1, 0, MonitorMode::Each},
        LoadCase{"MonitorsLeaveTheRestAlone",
                 {{"Monitors", "Primary"}, {"FishSpeed", "3"}, {"NumFish", "5"}},
                 false,
                 "",
                 3,
                 5,
                 MonitorMode::Primary},
        LoadCase{
            "ShowClockTrue", {{"ShowClock", "True"}}, false, "", 1, 0, MonitorMode::Each, true},
        LoadCase{"ShowClockFalse", {{"ShowClock", "False"}}, false, "", 1, 0},
        LoadCase{"ShowClockInLowerCase", {{"ShowClock", "true"}}, false, "", 1, 0},
        LoadCase{"ShowClockEmpty", {{"ShowClock", ""}}, false, "", 1, 0},
        LoadCase{"ShowClockDamaged", {{"ShowClock", "T\xffrue"}}, false, "", 1, 0}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return param.param.name; });

TEST(LoadSettingsOrderTest, ReadsTheKeysInOrderThroughA128CharacterBuffer) {
  testing::FakePlatform platform;
  Settings loaded;
  loaded.IniFile = kFile;
  LoadSettings(platform, loaded);
  const std::string prefix = std::string("GetString(") + kFile + ",Quillmere,";
  EXPECT_THAT(platform.calls, ElementsAre(prefix + "PWProtected,128)", prefix + "Password,128)",
                                          prefix + "FishSpeed,128)", prefix + "NumFish,128)",
                                          prefix + "Monitors,128)", prefix + "ShowClock,128)"));
}

TEST(LoadSettingsOrderTest, FailedConversionKeepsTheValueItHad) {
  testing::FakePlatform platform;
  platform.profile[kFile][kSection] = {{"FishSpeed", "fast"}, {"NumFish", "many"}};
  Settings loaded;
  loaded.IniFile = kFile;
  loaded.FishSpeed = 6;
  loaded.NumFish = 2;
  LoadSettings(platform, loaded);
  EXPECT_EQ(loaded.FishSpeed, 6);
  EXPECT_EQ(loaded.NumFish, 2);
}

TEST(WriteSettingTest, PassesTheValueThrough) {
  testing::FakePlatform platform;
  WriteSetting(platform, kFile, kSection, kNumFishKey, "3");
  EXPECT_THAT(platform.calls,
              ElementsAre(std::string("WriteString(") + kFile + ",Quillmere,NumFish,3)"));
}

TEST(MonitorsTextTest, EachModeReadsBackAsItIsWritten) {
  for (const MonitorMode mode : {MonitorMode::Each, MonitorMode::Span, MonitorMode::Primary}) {
    EXPECT_EQ(MonitorsFromText(MonitorsText(mode)), mode) << MonitorsText(mode);
  }
}

// A line break would start lines of its own in the file, a NUL would cut the
// text short: such a write is dropped and the file keeps its old value.
TEST(WriteSettingTest, DropsTextsThatWouldSplitTheLine) {
  for (const std::string& text :
       {std::string("a\r\nb"), std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)}) {
    testing::FakePlatform platform;
    WriteSetting(platform, kFile, kSection, kPasswordKey, text);
    WriteSetting(platform, kFile, kSection, text, "1");
    WriteSetting(platform, kFile, text, kNumFishKey, "1");
    EXPECT_THAT(platform.calls, IsEmpty()) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace quill::settings
