#include "settings/settings_policy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "fake/fake_platform.h"
#include "settings/settings_store.h"

namespace quill::settings {
namespace {

using platform::PolicyScope;
using Values = std::map<std::string, testing::FakePlatform::PolicyValue>;

struct PolicyCase {
  const char* name;
  Values machine;
  Values user;
  std::int16_t numFish;
  std::int16_t fishSpeed;
  MonitorMode monitors;
  bool pwProtected;
  std::vector<std::string> locked;
};
void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }

class ApplyPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

// Over a file that says NumFish 3, FishSpeed 4, Span and protected.
TEST_P(ApplyPolicyTest, PresentValuesInRangeBeatTheFileAndAreLocked) {
  const PolicyCase& c = GetParam();
  testing::FakePlatform platform;
  platform.profile["C:\\S\\corvelss.ini"][kSection] = {
      {"NumFish", "3"}, {"FishSpeed", "4"}, {"Monitors", "Span"}, {"PWProtected", "True"}};
  platform.policy[PolicyScope::Machine] = c.machine;
  platform.policy[PolicyScope::User] = c.user;
  Settings loaded;
  loaded.IniFile = "C:\\S\\corvelss.ini";
  LoadSettings(platform, loaded);
  ApplyPolicy(platform, loaded);
  EXPECT_EQ(loaded.NumFish, c.numFish);
  EXPECT_EQ(loaded.FishSpeed, c.fishSpeed);
  EXPECT_EQ(loaded.Monitors, c.monitors);
  EXPECT_EQ(loaded.PWProtected, c.pwProtected);
  EXPECT_EQ(loaded.Locked, c.locked);
  for (const std::string& key : c.locked) EXPECT_TRUE(IsLocked(loaded, key)) << key;
}

constexpr auto kSpan = MonitorMode::Span;
using N = std::uint32_t;

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyPolicyTest,
    ::testing::Values(
        PolicyCase{"None", {}, {}, 3, 4, kSpan, true, {}},
        PolicyCase{"Machine",
                   {{"NumFish", N{5}}, {"FishSpeed", N{10}}, {"Monitors", "Primary"}},
                   {},
                   5,
                   10,
                   MonitorMode::Primary,
                   true,
                   {"NumFish", "FishSpeed", "Monitors"}},
        PolicyCase{"User", {}, {{"NumFish", N{0}}}, 0, 4, kSpan, true, {"NumFish"}},
        PolicyCase{"MachineBeatsUser",
                   {{"NumFish", N{2}}},
                   {{"NumFish", N{5}}},
                   2,
                   4,
                   kSpan,
                   true,
                   {"NumFish"}},
        // A machine's value that counts as absent leaves the user's in force.
        PolicyCase{"MachineOutOfRange",
                   {{"NumFish", N{6}}, {"FishSpeed", N{0}}},
                   {{"NumFish", N{1}}},
                   1,
                   4,
                   kSpan,
                   true,
                   {"NumFish"}},
        PolicyCase{"WrongTypes",
                   {{"NumFish", "2"}, {"Monitors", N{1}}, {"PWProtected", "0"}},
                   {},
                   3,
                   4,
                   kSpan,
                   true,
                   {}},
        PolicyCase{"MonitorsInAnyCaseButOnlyAMode",
                   {{"Monitors", "each"}},
                   {{"Monitors", "Both"}},
                   3,
                   4,
                   MonitorMode::Each,
                   true,
                   {"Monitors"}},
        PolicyCase{"UnknownMonitorsIsAbsent", {{"Monitors", "Both"}}, {}, 3, 4, kSpan, true, {}},
        PolicyCase{
            "PasswordTurnedOff", {}, {{"PWProtected", N{0}}}, 3, 4, kSpan, false, {"PWProtected"}},
        // The saver's own password is no lock an administrator can rely on.
        PolicyCase{
            "PasswordCannotBeForcedOn", {{"PWProtected", N{1}}}, {}, 3, 4, kSpan, true, {}}));

// The clock is on or off by policy either way, over a file that turns it on.
TEST(ApplyPolicyClockTest, OnOrOffWinsAndAnythingElseIsAbsent) {
  struct Row {
    Values machine;
    bool showClock;
    bool locked;
  };
  for (const Row& row :
       {Row{{{"ShowClock", N{0}}}, false, true}, Row{{{"ShowClock", N{1}}}, true, true},
        Row{{{"ShowClock", N{2}}}, true, false}, Row{{{"ShowClock", "1"}}, true, false}}) {
    testing::FakePlatform platform;
    platform.profile["C:\\S\\corvelss.ini"][kSection] = {{"ShowClock", "True"}};
    platform.policy[PolicyScope::Machine] = row.machine;
    Settings loaded;
    loaded.IniFile = "C:\\S\\corvelss.ini";
    LoadSettings(platform, loaded);
    ApplyPolicy(platform, loaded);
    EXPECT_EQ(loaded.ShowClock, row.showClock);
    EXPECT_EQ(IsLocked(loaded, "ShowClock"), row.locked);
  }
}

}  // namespace
}  // namespace quill::settings
