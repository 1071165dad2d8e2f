#include "app/load_sequence.h"

#include "saver/saver_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "failure_trace.h"
#include "fake/fake_platform.h"

namespace quill::app {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakePlatform;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ProgramEnded;

class LoadSequenceTest : public ::testing::Test {
 protected:
  bool Run() {
    return RunLoadSequence(ports, values, lock, form.FirstActivate).start == Start::Saver;
  }

  // The first call of each kind, in the order they were made.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const std::string& call : fake.calls) {
      const std::string name = call.substr(0, call.find('('));
      bool seen = false;
      for (const std::string& s : steps) seen = seen || s.substr(0, s.find('(')) == name;
      if (!seen) steps.push_back(call);
    }
    return steps;
  }

  FakePlatform fake;
  password::ProcessValues values;
  SystemLock lock{fake, fake};
  saver::FishModel fish{fake, fake, fake, values.settings};
  saver::SaverForm form{{fake, fake, fake}, values, lock, {&fish}};
  LoadPorts ports{fake, fake, fake, fake, fake, fake};
};

TEST_F(LoadSequenceTest, SecondCopyEndsBeforeAnythingElseInEveryMode) {
  for (const char* line : {"", "/c", "/a", "/p"}) {
    fake.calls.clear();
    fake.anotherInstance = true;
    fake.commandLine = line;
    EXPECT_THROW(Run(), ProgramEnded);
    EXPECT_THAT(fake.calls, ElementsAre("CommandLine", "AnotherInstanceRunning", "EndProgram"))
        << line;
  }
}

TEST_F(LoadSequenceTest, PreviewWithoutAHostWindowEndsAfterTopmostWithoutSettingsOrCursor) {
  const struct {
    const char* line;
    std::vector<std::string> calls;
  } cases[] = {
      {"/p", {"CommandLine", "AnotherInstanceRunning", "SetWindowPosTopmost", "EndProgram"}},
      {"/P 1234",  // no such window
       {"CommandLine", "IsWindow(1234)", "AnotherInstanceRunning", "SetWindowPosTopmost",
        "EndProgram"}},
  };
  for (const auto& c : cases) {
    fake.calls.clear();
    fake.commandLine = c.line;
    EXPECT_THROW(Run(), ProgramEnded);
    EXPECT_EQ(fake.calls, c.calls) << c.line;
  }
}

TEST_F(LoadSequenceTest, PreviewInAHostWindowOnlyReadsTheSettings) {
  fake.windows = {4242};
  fake.anotherInstance = true;  // a saver runs: the preview is not turned away
  fake.commandLine = "/p 4242";
  fake.profile["C:\\Savers\\corvelss.ini"]["Quillmere"] = {{"NumFish", "3"}, {"FishSpeed", "2"}};
  const LoadResult result = RunLoadSequence(ports, values, lock, form.FirstActivate);
  EXPECT_EQ(result.start, Start::Preview);
  EXPECT_EQ(result.previewHost, 4242u);
  EXPECT_EQ(values.settings.NumFish, 3);
  EXPECT_EQ(values.settings.FishSpeed, 2);
  // Nothing taken, locked, hidden or written.
  for (const std::string& call : fake.calls) {
    EXPECT_TRUE(call == "CommandLine" || call == "IsWindow(4242)" || call == "ProgramDirectory" ||
                call == "UserDataDirectory" || call.rfind("FileReadable(", 0) == 0 ||
                call.rfind("GetString(", 0) == 0)
        << call;
  }
}

// Beside a running saver or another window of its own: no instance lock,
// nothing locked, hidden or written.
TEST_F(LoadSequenceTest, WindowModeOnlyReadsTheSettingsWhateverElseRuns) {
  for (const char* line : {"/w", "-W"}) {
    fake.calls.clear();
    fake.anotherInstance = true;
    fake.commandLine = line;
    fake.profile["C:\\Savers\\corvelss.ini"]["Quillmere"] = {{"NumFish", "4"}};
    EXPECT_EQ(RunLoadSequence(ports, values, lock, form.FirstActivate).start, Start::Window);
    EXPECT_EQ(values.settings.NumFish, 4);
    for (const std::string& call : fake.calls) {
      EXPECT_TRUE(call == "CommandLine" || call == "ProgramDirectory" ||
                  call == "UserDataDirectory" || call.rfind("FileReadable(", 0) == 0 ||
                  call.rfind("GetString(", 0) == 0)
          << line << ": " << call;
    }
  }
}

TEST_F(LoadSequenceTest, SaverModeRunsEveryStepInOrderAndHidesTheCursorTwice) {
  fake.commandLine = "/s";
  fake.profile["C:\\Savers\\corvelss.ini"]["Quillmere"] = {{"NumFish", "3"}, {"FishSpeed", "2"}};
  EXPECT_TRUE(Run());
  EXPECT_THAT(
      Steps(),
      ElementsAre("CommandLine", "AnotherInstanceRunning", "SetWindowPosTopmost",
                  "ProgramDirectory", "UserDataDirectory",
                  "FileReadable(C:\\Users\\pat\\AppData\\Roaming\\Quillmere\\corvelss.ini)",
                  "GetString(C:\\Savers\\corvelss.ini,Quillmere,PWProtected,128)", "GetVersion",
                  "SetHookEnabled(WinHook1,true)", "Handle", "RegisterHotKey(23166,-24567,1,9)",
                  "SetTaskSwitchGuard(true)", "ShowCursor(false)", "Randomize"));
  EXPECT_TRUE(form.FirstActivate);
  EXPECT_EQ(values.settings.NumFish, 3);
  EXPECT_EQ(values.settings.FishSpeed, 2);
  EXPECT_EQ(fake.cursorCount, -2);
  EXPECT_EQ(fake.calls.back(), "ShowCursor(false)");
}

TEST_F(LoadSequenceTest, TheUsersOwnFileOnceItExistsOrTheOneBesideTheProgram) {
  const std::string userFile = "C:\\Users\\pat\\AppData\\Roaming\\Quillmere\\corvelss.ini";
  fake.profile["C:\\Savers\\corvelss.ini"]["Quillmere"] = {{"NumFish", "3"}};
  EXPECT_TRUE(Run());
  EXPECT_EQ(values.settings.IniFile, "C:\\Savers\\corvelss.ini");
  EXPECT_EQ(values.settings.UserIniFile, userFile);
  EXPECT_EQ(values.settings.NumFish, 3);

  fake.profile[userFile]["Quillmere"] = {{"NumFish", "4"}};
  values = {};
  EXPECT_TRUE(Run());
  EXPECT_EQ(values.settings.IniFile, userFile);
  EXPECT_EQ(values.settings.NumFish, 4);

  // A system that names no folder of the user's leaves the program's own.
  fake.failing = {"UserDataDirectory"};
  values = {};
  EXPECT_TRUE(Run());
  EXPECT_EQ(values.settings.IniFile, "C:\\Savers\\corvelss.ini");
  EXPECT_EQ(values.settings.UserIniFile, "");
  EXPECT_EQ(values.settings.NumFish, 3);
}

TEST_F(LoadSequenceTest, AnAdministratorsValueBeatsTheUsersFileInTheSaverAndThePreview) {
  fake.profile["C:\\Users\\pat\\AppData\\Roaming\\Quillmere\\corvelss.ini"]["Quillmere"] = {
      {"NumFish", "4"}, {"PWProtected", "True"}};
  fake.policy[platform::PolicyScope::Machine] = {{"NumFish", std::uint32_t{1}}};
  fake.policy[platform::PolicyScope::User] = {{"PWProtected", std::uint32_t{0}}};
  for (const char* line : {"/s", "/p 4242"}) {
    fake.windows = {4242};
    fake.commandLine = line;
    values = {};
    RunLoadSequence(ports, values, lock, form.FirstActivate);
    EXPECT_EQ(values.settings.NumFish, 1) << line;
    EXPECT_FALSE(values.settings.PWProtected) << line;
  }
}

TEST_F(LoadSequenceTest, ConfigurationRestoresAndRunsTheSettingsDialogUnseen) {
  fake.commandLine = "/c:1234";
  int cursorInDialog = -100;
  fake.onShowModal = [&](platform::Form) { cursorInDialog = fake.cursorCount; };
  EXPECT_FALSE(Run());
  const std::vector<std::string> tail(fake.calls.end() - 7, fake.calls.end());
  EXPECT_THAT(tail,
              ElementsAre("Randomize", "SystemParametersInfoA(97,0)", "SetTaskSwitchGuard(false)",
                          "ShowCursor(true)", "Unload", "SetOuterOwner(1234)", "ShowModal(Setup)"));
  EXPECT_EQ(cursorInDialog, 0);
}

// The window the settings page names owns the dialog; with none named, the
// dialog has no owner of another program.
TEST_F(LoadSequenceTest, ConfigurationHandsTheNamedWindowToTheDialogsAsTheirOwner) {
  const struct {
    const char* line;
    std::vector<std::string> owners;
  } cases[] = {
      {"/c 66048", {"SetOuterOwner(66048)"}},
      {"/C:66048", {"SetOuterOwner(66048)"}},
      {"/c", {}},
      {"/c:", {}},
      {"/cx", {}},
  };
  for (const auto& c : cases) {
    fake.calls.clear();
    fake.commandLine = c.line;
    EXPECT_FALSE(Run());
    EXPECT_EQ(fake.CallsStartingWith("SetOuterOwner"), c.owners) << c.line;
    EXPECT_EQ(fake.calls.back(), "ShowModal(Setup)") << c.line;
  }
}

TEST_F(LoadSequenceTest, ChangePasswordEndsWhenItsDialogCloses) {
  fake.commandLine = "/a";
  EXPECT_THROW(Run(), ProgramEnded);
  EXPECT_THAT(fake.calls, Contains("ShowModal(ChangePassword)"));
  EXPECT_THAT(fake.calls, Not(Contains("Randomize")));
}

TEST_F(LoadSequenceTest, FailingStepsAreSkippedAndTheRestRuns) {
  fake.failing = {"ProgramDirectory", "SetHookEnabled"};
  testing::FailureTrace trace;
  EXPECT_TRUE(Run());
  // Each skipped step left its trace.
  const std::string written = trace.Written();
  EXPECT_THAT(written, HasSubstr("ProgramDirectory"));
  EXPECT_THAT(written, HasSubstr("SetHookEnabled"));
  EXPECT_EQ(values.settings.IniFile, "");
  // The lock was abandoned at its hook, before the hot keys and the cursor loops...
  EXPECT_THAT(fake.CallsStartingWith("RegisterHotKey"), IsEmpty());
  // ...and the sequence went on with the seeding and the extra hiding.
  EXPECT_THAT(fake.calls, Contains("Randomize"));
  EXPECT_EQ(fake.cursorCount, -1);
}

}  // namespace
}  // namespace quill::app
