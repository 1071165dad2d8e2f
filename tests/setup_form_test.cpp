#include "dialogs/setup_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/setup_layout.h"
#include "fake/fake_form_host.h"
#include "fake/fake_platform.h"
#include "settings/settings_store.h"

namespace quill::dialogs {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeFormHost;
using ::testing::IsEmpty;

constexpr char kIni[] = "C:\\Savers\\corvelss.ini";

class SetupFormTest : public ::testing::Test {
 protected:
  SetupFormTest() {
    loaded.IniFile = kIni;
    loaded.FishSpeed = 4;
    loaded.NumFish = 2;
  }

  void Open() {
    window.Open(form);
    fake.calls.clear();
  }

  // The writes to the settings file, in order, as "key=value".
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    const std::string prefix = std::string("WriteString(") + kIni + ",Quillmere,";
    for (const std::string& call : fake.calls) {
      if (call.rfind("WriteString(", 0) != 0) continue;
      EXPECT_EQ(call.rfind(prefix, 0), 0u) << call;
      std::string entry = call.substr(prefix.size(), call.size() - prefix.size() - 1);
      entry[entry.find(',')] = '=';
      writes.push_back(entry);
    }
    return writes;
  }

  testing::FakePlatform fake;
  settings::Settings loaded;
  FakeFormHost window{kSetupLayout};
  SetupForm form{loaded, fake, fake, fake};
};

TEST_F(SetupFormTest, OpensCentredWithTheLoadedValues) {
  window.Open(form);
  EXPECT_EQ(window.caption(), "Quillmere Settings");
  EXPECT_TRUE(window.CentredOn(fake.widthTwips, fake.heightTwips));
  EXPECT_EQ(window.State("ScrollSpeed").value, 4);
  EXPECT_EQ(window.State("ScrollNumFish").value, 2);
  EXPECT_EQ(window.focus(), "cmdOK");
  EXPECT_FALSE(window.closed());
}

struct ExitCase {
  const char* name;
  bool protectedAtLoad;
  std::function<void(FakeFormHost&)> act;
  std::vector<std::string> writes;
};
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitTest : public SetupFormTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, WritesChangedNumbersThenTheProtectionFlag) {
  loaded.PWProtected = GetParam().protectedAtLoad;
  Open();
  GetParam().act(window);
  window.Click("cmdOK");
  EXPECT_THAT(Writes(), ElementsAreArray(GetParam().writes));
  EXPECT_TRUE(window.closed());
  // What the start-up loaded stays as it was.
  EXPECT_EQ(loaded.FishSpeed, 4);
  EXPECT_EQ(loaded.NumFish, 2);
  EXPECT_EQ(loaded.PWProtected, GetParam().protectedAtLoad);
}

void Untouched(FakeFormHost&) {}

INSTANTIATE_TEST_SUITE_P(
    Choices, ExitTest,
    ::testing::Values(ExitCase{"UntouchedOff", false, Untouched, {"PWProtected=False"}},
                      ExitCase{"UntouchedOn", true, Untouched, {"PWProtected=True"}},
                      ExitCase{"SpeedMoved",
                               false,
                               [](FakeFormHost& w) { w.SetValue("ScrollSpeed", 10); },
                               {"FishSpeed=10", "PWProtected=False"}},
                      ExitCase{"BothMoved",
                               false,
                               [](FakeFormHost& w) {
                                 w.SetValue("ScrollNumFish", 0);
                                 w.SetValue("ScrollSpeed", 1);
                               },
                               {"FishSpeed=1", "NumFish=0", "PWProtected=False"}},
                      ExitCase{"MovedAwayAndBack",
                               false,
                               [](FakeFormHost& w) {
                                 w.SetValue("ScrollSpeed", 9);
                                 w.SetValue("ScrollNumFish", 5);
                                 w.SetValue("ScrollSpeed", 4);
                                 w.SetValue("ScrollNumFish", 2);
                               },
                               {"PWProtected=False"}},
                      ExitCase{"BoxTicked",
                               false,
                               [](FakeFormHost& w) { w.Click("chkPassword"); },
                               {"PWProtected=True"}},
                      ExitCase{"BoxCleared",
                               true,
                               [](FakeFormHost& w) { w.Click("chkPassword"); },
                               {"PWProtected=False"}},
                      ExitCase{"EnterOnExit",
                               false,
                               [](FakeFormHost& w) {
                                 w.SetValue("ScrollNumFish", 3);
                                 w.PressKey(platform::kVkReturn,
                                            '\r');  // closes; the click below does nothing
                               },
                               {"NumFish=3", "PWProtected=False"}},
                      ExitCase{"WideTankChosen",
                               false,
                               [](FakeFormHost& w) { w.Click("optSpan"); },
                               {"PWProtected=False", "Monitors=Span"}},
                      ExitCase{"PrimaryOnlyByAltP",
                               false,
                               [](FakeFormHost& w) { EXPECT_TRUE(w.PressMnemonic('p')); },
                               {"PWProtected=False", "Monitors=Primary"}},
                      ExitCase{"MonitorsChosenAwayAndBack",
                               false,
                               [](FakeFormHost& w) {
                                 EXPECT_TRUE(w.PressMnemonic('W'));
                                 EXPECT_TRUE(w.PressMnemonic('s'));
                               },
                               {"PWProtected=False"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SetupFormTest, CancelAndEscWriteNothing) {
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Esc" : "Cancel");
    FakeFormHost dialog(kSetupLayout);
    SetupForm setup(loaded, fake, fake, fake);
    dialog.Open(setup);
    dialog.SetValue("ScrollSpeed", 9);
    dialog.Click("chkPassword");
    dialog.Click("optPrimary");
    dialog.Click("chkClock");
    if (byEscape) {
      dialog.PressKey(platform::kVkEscape, 27);
    } else {
      dialog.Click("cmdCancel");
    }
    EXPECT_TRUE(dialog.closed());
  }
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_THAT(fake.profile, IsEmpty());
}

TEST_F(SetupFormTest, SetPasswordIsEnabledExactlyWhileTheBoxIsTicked) {
  for (const bool protectedAtLoad : {false, true}) {
    SCOPED_TRACE(protectedAtLoad ? "protected" : "unprotected");
    loaded.PWProtected = protectedAtLoad;
    FakeFormHost dialog(kSetupLayout);
    SetupForm setup(loaded, fake, fake, fake);
    dialog.Open(setup);
    EXPECT_EQ(dialog.State("chkPassword").value, protectedAtLoad ? 1 : 0);
    EXPECT_EQ(dialog.State("cmdPassword").enabled, protectedAtLoad);
    dialog.Click("chkPassword");
    EXPECT_EQ(dialog.State("cmdPassword").enabled, !protectedAtLoad);
    dialog.Click("chkPassword");
    EXPECT_EQ(dialog.State("cmdPassword").enabled, protectedAtLoad);
  }
}

TEST_F(SetupFormTest, OpensTheOtherDialogsModallyAndStaysOpen) {
  loaded.PWProtected = true;
  Open();
  window.Click("cmdPassword");
  window.Click("Command2");
  EXPECT_THAT(fake.calls, ElementsAre("ShowModal(ChangePassword)", "ShowModal(About)"));
  EXPECT_FALSE(window.closed());
  // A password set meanwhile is that dialog's business: Cancel still writes nothing.
  window.Click("cmdCancel");
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(SetupFormTest, SettingsAnAdministratorHoldsAreGreyedSaidAndNeverWritten) {
  const struct {
    std::vector<std::string> locked;
    std::vector<std::string> greyed;
    std::vector<std::string> writes;  // after every control is moved
  } cases[] = {
      {{}, {}, {"FishSpeed=9", "NumFish=5", "PWProtected=True", "Monitors=Span"}},
      {{"NumFish", "PWProtected"},
       {"ScrollNumFish", "chkPassword"},
       {"FishSpeed=9", "Monitors=Span"}},
      {{"NumFish", "FishSpeed", "PWProtected", "Monitors"},
       {"ScrollNumFish", "ScrollSpeed", "chkPassword", "optEach", "optSpan", "optPrimary"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locked.size());
    loaded.Locked = c.locked;
    FakeFormHost dialog(kSetupLayout);
    SetupForm setup(loaded, fake, fake, fake);
    dialog.Open(setup);
    for (const char* control : {"ScrollNumFish", "ScrollSpeed", "chkPassword", "optEach", "optSpan",
                                "optPrimary", "cmdOK", "cmdCancel"}) {
      const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), control) != c.greyed.end();
      EXPECT_EQ(dialog.State(control).enabled, !greyed) << control;
    }
    EXPECT_EQ(dialog.State("lblManaged").text,
              c.locked.empty() ? "" : "Some settings are managed by your organisation.");
    fake.calls.clear();
    // Moved behind the greying too: the value still is the administrator's.
    dialog.SetValue("ScrollNumFish", 5);
    dialog.SetValue("ScrollSpeed", 9);
    dialog.SetValue("chkPassword", 1);
    dialog.SetValue("optSpan", 1);
    dialog.SetValue("optEach", 0);
    dialog.Click("cmdOK");
    EXPECT_THAT(Writes(), ElementsAreArray(c.writes));
    EXPECT_TRUE(dialog.closed());
  }
}

TEST_F(SetupFormTest, ShowsTheLoadedUseOfTheMonitorsAsOneChoice) {
  const struct {
    settings::MonitorMode loaded;
    const char* shown;
    const char* chosen;
    std::vector<std::string> writes;
  } cases[] = {
      {settings::MonitorMode::Each, "optEach", "optEach", {"PWProtected=False"}},
      {settings::MonitorMode::Span, "optSpan", "optEach", {"PWProtected=False", "Monitors=Each"}},
      {settings::MonitorMode::Primary, "optPrimary", "optPrimary", {"PWProtected=False"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    loaded.Monitors = c.loaded;
    FakeFormHost dialog(kSetupLayout);
    SetupForm setup(loaded, fake, fake, fake);
    dialog.Open(setup);
    for (const char* option : {"optEach", "optSpan", "optPrimary"}) {
      EXPECT_EQ(dialog.State(option).value, std::string(option) == c.shown ? 1 : 0) << option;
    }
    dialog.Click(c.chosen);
    EXPECT_EQ(dialog.State(c.shown).value, std::string(c.shown) == c.chosen ? 1 : 0);
    fake.calls.clear();
    dialog.Click("cmdOK");
    EXPECT_THAT(Writes(), ElementsAreArray(c.writes));
  }
}

// The box shows the loaded choice; "&EXIT" writes it only when it changed,
// so a damaged or missing value is left as it is.
TEST_F(SetupFormTest, TheClocksBoxShowsTheLoadedChoiceAndExitWritesAChange) {
  const struct {
    const char* name;
    bool loaded;
    bool byMnemonic;  // Alt+T, or no change
    std::vector<std::string> writes;
  } cases[] = {
      {"off, untouched", false, false, {"PWProtected=False"}},
      {"on, untouched", true, false, {"PWProtected=False"}},
      {"ticked", false, true, {"PWProtected=False", "ShowClock=True"}},
      {"cleared", true, true, {"PWProtected=False", "ShowClock=False"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loaded.ShowClock = c.loaded;
    FakeFormHost dialog(kSetupLayout);
    SetupForm setup(loaded, fake, fake, fake);
    dialog.Open(setup);
    EXPECT_EQ(dialog.State("chkClock").value, c.loaded ? 1 : 0);
    if (c.byMnemonic) {
      EXPECT_TRUE(dialog.PressMnemonic('t'));
    }
    fake.calls.clear();
    dialog.Click("cmdOK");
    EXPECT_THAT(Writes(), ElementsAreArray(c.writes));
    EXPECT_EQ(loaded.ShowClock, c.loaded);
  }
}

// Values from a hand-edited file reach the dialog as the start-up load left
// them, within the scroll bars' ranges; the stored text stays as it was.
TEST_F(SetupFormTest, HandEditedNumbersShowInRangeAndStayStoredWhenUntouched) {
  const struct {
    const char* speed;
    const char* numFish;
    int shownSpeed, shownNumFish;
  } cases[] = {
      {"0", "-1", 1, 0},
      {"99", "6", 10, 5},
      {"-32768", "32767", 1, 5},
      {"7x", "", 1, 0},  // neither converts: the defaults
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.speed) + "," + c.numFish);
    fake.profile.clear();
    fake.profile[kIni]["Quillmere"] = {{"FishSpeed", c.speed}, {"NumFish", c.numFish}};
    settings::Settings fromFile;
    fromFile.IniFile = kIni;
    settings::LoadSettings(fake, fromFile);
    FakeFormHost dialog(kSetupLayout);
    SetupForm setup(fromFile, fake, fake, fake);
    dialog.Open(setup);
    EXPECT_EQ(dialog.State("ScrollSpeed").value, c.shownSpeed);
    EXPECT_EQ(dialog.State("ScrollNumFish").value, c.shownNumFish);
    dialog.Click("cmdOK");
    EXPECT_EQ(fake.profile[kIni]["Quillmere"]["FishSpeed"], c.speed);
    EXPECT_EQ(fake.profile[kIni]["Quillmere"]["NumFish"], c.numFish);
  }
}

// Should a value ever arrive outside a scroll bar's range, the dialog shows it
// within the range, and "&EXIT" stores what it showed.
TEST_F(SetupFormTest, OutOfRangeValuesAreShownAndStoredWithinTheRange) {
  loaded.FishSpeed = 0;
  loaded.NumFish = 9;
  Open();
  EXPECT_EQ(window.State("ScrollSpeed").value, 1);
  EXPECT_EQ(window.State("ScrollNumFish").value, 5);
  window.Click("cmdOK");
  EXPECT_THAT(Writes(), ElementsAre("FishSpeed=1", "NumFish=5", "PWProtected=False"));
}

// Where the program's folder is closed to the user, the first write makes
// the user's own file and the rest follow it there.
TEST_F(SetupFormTest, MovesToTheUsersFileWhenTheProgramsFolderRefuses) {
  const std::string userFile = "C:\\Users\\pat\\Quillmere\\corvelss.ini";
  loaded.UserIniFile = userFile;
  fake.profile[kIni]["Quillmere"] = {{"FishSpeed", "4"}, {"NumFish", "2"}};
  fake.unwritable = {kIni};
  Open();
  window.SetValue("ScrollSpeed", 7);
  window.SetValue("ScrollNumFish", 5);
  window.Click("cmdOK");
  EXPECT_TRUE(window.closed());
  EXPECT_EQ(loaded.IniFile, userFile);
  const std::map<std::string, std::string> saved = {
      {"FishSpeed", "7"}, {"NumFish", "5"}, {"PWProtected", "False"}};
  EXPECT_EQ(fake.profile[userFile]["Quillmere"], saved);
  EXPECT_EQ(fake.profile[kIni]["Quillmere"]["FishSpeed"], "4");
}

// Nothing saved: the user is told which files refused, and the dialog stays
// open with the choices. The first refusal ends the saving.
TEST_F(SetupFormTest, SaysSoWhenNoFileTakesTheChange) {
  const std::string userFile = "C:\\Users\\pat\\Quillmere\\corvelss.ini";
  loaded.UserIniFile = userFile;
  fake.unwritable = {kIni, userFile};
  Open();
  window.SetValue("ScrollSpeed", 7);
  window.Click("chkPassword");
  window.Click("cmdOK");
  EXPECT_THAT(window.calls,
              ::testing::Contains("ShowMessageBox(Quillmere Settings,The change was not saved.\r\r"
                                  "Neither settings file could be written:\r" +
                                  std::string(kIni) + "\r" + userFile + ")"));
  EXPECT_FALSE(window.closed());
  EXPECT_EQ(window.State("ScrollSpeed").value, 7);
  EXPECT_THAT(Writes(), ElementsAre("FishSpeed=7"));
  EXPECT_THAT(fake.profile, IsEmpty());
  EXPECT_EQ(loaded.IniFile, kIni);
}

}  // namespace
}  // namespace quill::dialogs
