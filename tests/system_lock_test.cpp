#include "app/system_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake/fake_platform.h"
#include "platform/failure.h"

namespace quill::app {
namespace {

using ::testing::ElementsAre;
using testing::FakePlatform;
using ::testing::IsEmpty;

constexpr std::uint32_t kWindows95Version = 0xC0000A04;  // bit 31 set

class SystemLockTest : public ::testing::Test {
 protected:
  // The calls other than cursor and command-line traffic, in order.
  std::vector<std::string> LockCalls() const {
    std::vector<std::string> found;
    for (const std::string& call : fake.calls) {
      if (call.rfind("ShowCursor", 0) != 0 && call != "CommandLine" && call != "GetVersion") {
        found.push_back(call);
      }
    }
    return found;
  }

  FakePlatform fake;
  SystemLock lock{fake, fake};
};

TEST_F(SystemLockTest, LeavesTheCursorCountAtMinusOneFromAnyStart) {
  for (int start : {0, 3, -5, -1, -2}) {
    fake.cursorCount = start;
    lock.LockSystem(fake);
    EXPECT_EQ(fake.cursorCount, -1) << "from " << start;
  }
}

TEST_F(SystemLockTest, NtFamilyHooksAndHoldsTheTaskSwitchingKeys) {
  lock.LockSystem(fake);
  EXPECT_THAT(
      LockCalls(),
      ElementsAre("SetHookEnabled(WinHook1,true)", "Handle", "RegisterHotKey(23166,-24567,1,9)",
                  "Handle", "RegisterHotKey(23166,-24549,1,27)", "SetTaskSwitchGuard(true)"));
}

TEST_F(SystemLockTest, Windows95FamilyTellsTheSystemAndSwitchesBothHooksOff) {
  fake.version = kWindows95Version;
  lock.LockSystem(fake);
  EXPECT_THAT(LockCalls(),
              ElementsAre("SystemParametersInfoA(97,-1)", "SetHookEnabled(WinHook1,false)",
                          "SetHookEnabled(WinHook2,false)"));
}

TEST_F(SystemLockTest, RestoreClearsTheFlagOnBothFamiliesAndShowsTheCursor) {
  for (std::uint32_t version : {kWindows95Version, 0x0A280105u}) {
    fake.version = version;
    fake.cursorCount = 0;
    lock.LockSystem(fake);
    fake.calls.clear();
    lock.RestoreSystem();
    EXPECT_THAT(LockCalls(),
                ElementsAre("SystemParametersInfoA(97,0)", "SetTaskSwitchGuard(false)"));
    EXPECT_EQ(fake.cursorCount, 0);
  }
}

TEST_F(SystemLockTest, CursorLoopsMakeAtLeastOneCall) {
  const struct {
    bool hide;
    int from;
    int to;
  } cases[] = {{true, 0, -1}, {true, 2, -1}, {true, -3, -4}, {false, -2, 0}, {false, 0, 1}};
  for (const auto& c : cases) {
    fake.cursorCount = c.from;
    c.hide ? lock.HideCursor() : lock.UnhideCursor();
    EXPECT_EQ(fake.cursorCount, c.to) << (c.hide ? "hide" : "unhide") << " from " << c.from;
  }
}

TEST_F(SystemLockTest, FailedHookSwitchAbandonsTheRestOfTheLock) {
  fake.failing = {"SetHookEnabled"};
  fake.commandLine = "/A";
  EXPECT_THROW(lock.LockSystem(fake), platform::Failure);
  EXPECT_THAT(fake.CallsStartingWith("RegisterHotKey"), IsEmpty());
  EXPECT_THAT(fake.CallsStartingWith("ShowCursor"), IsEmpty());
  EXPECT_THAT(fake.CallsStartingWith("ShowModal"), IsEmpty());
}

TEST_F(SystemLockTest, ChangePasswordModeRestoresThenRunsTheDialogAndEnds) {
  fake.commandLine = "/a";
  int cursorInDialog = -100;
  fake.onShowModal = [&](platform::Form) { cursorInDialog = fake.cursorCount; };
  EXPECT_THROW(lock.LockSystem(fake), testing::ProgramEnded);

  const std::vector<std::string> calls = LockCalls();
  const std::vector<std::string> tail(calls.end() - 5, calls.end());
  EXPECT_THAT(tail, ElementsAre("SystemParametersInfoA(97,0)", "SetTaskSwitchGuard(false)",
                                "Unload", "ShowModal(ChangePassword)", "EndProgram"));
  EXPECT_EQ(cursorInDialog, 0);
}

}  // namespace
}  // namespace quill::app
