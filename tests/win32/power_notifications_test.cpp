/*
 * Checks how a saver window hears of sleep, display and battery-saving changes and what follows
 * from them. A fabricated WM_POWERBROADCAST goes by SendMessageW straight to the window procedure,
 * which hands a decoded broadcast to the attached SaverEvents; the recording handler turns it into
 * text for comparison. Registration is tested apart, through fake functions that log their calls
 * in globals, so a test clears those logs before it reads them. The last tests run the real
 * message loop for a fixed time and measure drawn pixels, timer ticks and the distance a fish
 * swims.
 */
#include "win32/power_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixed_screen.h"
#include "saver/fish_model.h"
#include "saver/preview_form.h"
#include "win32/win32_saver_window.h"

// Wine sends none of the system's power notifications: these tests send the
// window the messages the system would, in the same process.
namespace quill::win32 {
namespace {

using platform::PowerSetting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// 1440 twips to the inch at 96 dpi make 15 to the pixel, so an image moved to 1500 twips lands on
// pixel 100.
constexpr double kTwipsPerPixel = 15;
// The window's background where no fish is drawn; the pixel count below takes any other colour for
// a fish.
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The switch has no default, so a compiler can warn when a new setting lacks a name; Other leaves
// it by the break.
const char* Name(PowerSetting setting) {
  switch (setting) {
    case PowerSetting::ConsoleDisplay:
      return "Display";
    case PowerSetting::PowerSaving:
      return "PowerSaving";
    case PowerSetting::EnergySaver:
      return "EnergySaver";
    case PowerSetting::Other:
      break;
  }
  return "Other";
}

// A dash marks a broadcast without a value, which keeps it apart from a value of 0: "32787 Display
// -" against "32787 Display 0".
std::string Text(const platform::PowerBroadcast& broadcast) {
  return std::to_string(broadcast.event) + " " + Name(broadcast.setting) + " " +
         (broadcast.value ? std::to_string(*broadcast.value) : "-");
}

// Disturbances go into the same log, so a power message that was also taken for user input would
// add an entry and fail the exact comparison.
struct PowerEvents : platform::SaverEvents {
  std::vector<std::string> heard;
  void OnPowerBroadcast(const platform::PowerBroadcast& broadcast) override {
    heard.push_back(Text(broadcast));
  }
  void OnDisturbance() override { heard.push_back("Disturbance"); }
};

// A POWERBROADCAST_SETTING with `length` bytes of data.
std::vector<unsigned char> SettingData(const GUID& guid, DWORD value, DWORD length = 4) {
  // Data is declared as a single byte, so the size is counted from its offset: 16 for the GUID, 4
  // for the length and 4 for the value make 24.
  std::vector<unsigned char> bytes(offsetof(POWERBROADCAST_SETTING, Data) + 4);
  auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(bytes.data());
  setting->PowerSetting = guid;
  // A shorter length changes this field alone; the four bytes stay in place, so a reader that
  // ignored the length would report a value instead of a dash.
  setting->DataLength = length;
  std::memcpy(setting->Data, &value, sizeof value);
  return bytes;
}

// A GUID as the documentation writes it.
std::string GuidText(const GUID& guid) {
  // 32 hex digits, 4 hyphens and the terminating null.
  char text[37];
  std::snprintf(text, sizeof text, "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

TEST(PowerSettingGuidTest, EachSettingIsTheSystemsOwnGuid) {
  // As text, not from the code's table: a typo there must not pass.
  const struct {
    PowerSetting setting;
    const char* guid;
  } cases[] = {
      {PowerSetting::ConsoleDisplay, "6FE69556-704A-47A0-8F24-C28D936FDA47"},
      {PowerSetting::PowerSaving, "E00958C0-C213-4ACE-AC77-FECCED2EEEA5"},
      {PowerSetting::EnergySaver, "550E8400-E29B-41D4-A716-446655440000"},
  };
  for (const auto& c : cases) {
    const GUID* guid = PowerSettingGuid(c.setting);
    ASSERT_NE(guid, nullptr) << Name(c.setting);
    EXPECT_EQ(GuidText(*guid), c.guid) << Name(c.setting);
  }
  // Send below relies on this null to choose the unknown GUID instead.
  EXPECT_EQ(PowerSettingGuid(PowerSetting::Other), nullptr);
}

// A window timer repeats until killed; a second tick could post another quit message, which would
// end the next run of the loop at once.
void CALLBACK QuitLoop(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  PostQuitMessage(0);
}

constexpr GUID kUnknownSetting{
    0x5D3E9A59, 0xE9D5, 0x4B00, {0xA6, 0xBD, 0xFF, 0x34, 0xFF, 0x51, 0x65, 0x48}};

struct BroadcastCase {
  const char* name;
  WPARAM event;
  PowerSetting setting;  // whose GUID the data carries; Other: kUnknownSetting
  DWORD value;
  DWORD length;  // of the data; 0 with no data at all
  const char* heard;
};

// The number that opens the expected text is the event itself: PBT_POWERSETTINGCHANGE is 0x8013,
// or 32787.
const BroadcastCase kBroadcastCases[] = {
    {"DisplayOff", PBT_POWERSETTINGCHANGE, PowerSetting::ConsoleDisplay, 0, 4, "32787 Display 0"},
    {"DisplayDimmed", PBT_POWERSETTINGCHANGE, PowerSetting::ConsoleDisplay, 2, 4,
     "32787 Display 2"},
    {"BatterySaverOn", PBT_POWERSETTINGCHANGE, PowerSetting::PowerSaving, 1, 4,
     "32787 PowerSaving 1"},
    {"EnergySaverHigh", PBT_POWERSETTINGCHANGE, PowerSetting::EnergySaver, 2, 4,
     "32787 EnergySaver 2"},
    {"AnotherSetting", PBT_POWERSETTINGCHANGE, PowerSetting::Other, 1, 4, "32787 Other 1"},
    {"DataTooShortForAValue", PBT_POWERSETTINGCHANGE, PowerSetting::ConsoleDisplay, 0, 2,
     "32787 Display -"},
    {"NoData", PBT_POWERSETTINGCHANGE, PowerSetting::Other, 0, 0, "32787 Other -"},
    {"Suspend", PBT_APMSUSPEND, PowerSetting::Other, 0, 0, "4 Other -"},
    {"ResumeAutomatic", PBT_APMRESUMEAUTOMATIC, PowerSetting::Other, 0, 0, "18 Other -"},
    {"ResumeByTheUser", PBT_APMRESUMESUSPEND, PowerSetting::Other, 0, 0, "7 Other -"},
};

class PowerBroadcastTest : public ::testing::TestWithParam<BroadcastCase> {
 protected:
  PowerBroadcastTest() { window.Attach(events); }
  // SendMessageW returns after the window has handled the message, so the local buffer outlives
  // its use and the log can be checked straight away.
  LRESULT Send(const BroadcastCase& c) {
    const GUID* guid = PowerSettingGuid(c.setting);
    std::vector<unsigned char> data =
        SettingData(guid ? *guid : kUnknownSetting, c.value, c.length);
    const LPARAM lParam = c.length == 0 ? 0 : reinterpret_cast<LPARAM>(data.data());
    return SendMessageW(reinterpret_cast<HWND>(window.Handle()), WM_POWERBROADCAST, c.event,
                        lParam);
  }

  // Members are destroyed in reverse order, so the window goes first, while the screen and the
  // events it was given still exist.
  FixedScreen screen{kTwipsPerPixel};
  PowerEvents events;
  Win32SaverWindow window{screen, PrimaryArea()};
};

TEST_P(PowerBroadcastTest, TheListeningWindowReportsWhatTheSystemSaid) {
  window.ListenForPower();
  EXPECT_EQ(Send(GetParam()), TRUE);
  EXPECT_THAT(events.heard, ElementsAre(GetParam().heard));
}

// Sleep and resume are among these cases too: they need no registration, yet stay unreported until
// ListenForPower is called.
TEST_P(PowerBroadcastTest, AWindowThatDoesNotListenReportsNothing) {
  Send(GetParam());
  EXPECT_THAT(events.heard, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerBroadcastTest, ::testing::ValuesIn(kBroadcastCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Stand-ins for user32's calls, which refuse the energy saver as Windows 10 does.
struct Registration {
  HANDLE recipient;
  // A copy, since the caller's pointer need not stay valid after the call.
  GUID setting;
  DWORD flags;
};
std::vector<Registration> g_registered;
std::vector<HPOWERNOTIFY> g_unregistered;
HWND g_window = nullptr;
bool g_windowAtUnregister = false;

// Logs the call before refusing it, so a refused setting still counts as asked for. The handle is
// the log's new size: the first two settings get 1 and 2, and the third, the energy saver, gets
// null.
HPOWERNOTIFY WINAPI FakeRegister(HANDLE recipient, LPCGUID setting, DWORD flags) {
  g_registered.push_back({recipient, *setting, flags});
  if (IsEqualGUID(*setting, *PowerSettingGuid(PowerSetting::EnergySaver))) return nullptr;
  return reinterpret_cast<HPOWERNOTIFY>(static_cast<std::uintptr_t>(g_registered.size()));
}

BOOL WINAPI FakeUnregister(HPOWERNOTIFY handle) {
  g_unregistered.push_back(handle);
  // Records whether the window still exists as its handle is given back; a later call overwrites
  // the answer of an earlier one.
  g_windowAtUnregister = IsWindow(g_window) != FALSE;
  return TRUE;
}

TEST(PowerNotificationsTest, TheWindowRegistersEachSettingAndUnregistersThemAsItGoes) {
  g_registered.clear();
  g_unregistered.clear();
  FixedScreen screen{kTwipsPerPixel};
  Win32SaverWindow window{screen, PrimaryArea()};
  g_window = reinterpret_cast<HWND>(window.Handle());
  window.ListenForPower({&FakeRegister, &FakeUnregister});
  window.ListenForPower({&FakeRegister, &FakeUnregister});  // once is enough

  // Three, not six: the second call added nothing. The loop below also fixes the order of
  // registration.
  ASSERT_EQ(g_registered.size(), 3u);
  const PowerSetting settings[] = {PowerSetting::ConsoleDisplay, PowerSetting::PowerSaving,
                                   PowerSetting::EnergySaver};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_registered[i].recipient, g_window);
    EXPECT_TRUE(IsEqualGUID(g_registered[i].setting, *PowerSettingGuid(settings[i])));
    EXPECT_EQ(g_registered[i].flags, static_cast<DWORD>(DEVICE_NOTIFY_WINDOW_HANDLE));
  }
  EXPECT_THAT(g_unregistered, IsEmpty());

  window.Unload();
  // The refused one is not handed back.
  EXPECT_THAT(g_unregistered,
              ElementsAre(reinterpret_cast<HPOWERNOTIFY>(1), reinterpret_cast<HPOWERNOTIFY>(2)));
  EXPECT_TRUE(g_windowAtUnregister);
}

TEST(PowerNotificationsTest, ASystemWithoutTheCallsRegistersNothing) {
  FixedScreen screen{kTwipsPerPixel};
  Win32SaverWindow window{screen, PrimaryArea()};
  PowerEvents events;
  window.Attach(events);
  // Without the functions there is nothing to register with, but the window must still count as
  // listening.
  window.ListenForPower({});
  // Sleep and the wake still come to every top-level window.
  SendMessageW(reinterpret_cast<HWND>(window.Handle()), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_THAT(events.heard, ElementsAre("4 Other -"));
}

// Asleep, nothing is drawn and no tick comes; awake, every pixel is drawn at once.
TEST(SaverWindowAsleepTest, DrawsNothingAndTicksNotUntilItWakes) {
  FixedScreen screen{kTwipsPerPixel};
  Win32SaverWindow window{screen, PrimaryArea()};
  struct Ticks : platform::SaverEvents {
    int count = 0;
    void OnTimer() override { ++count; }
  } ticks;
  window.Attach(ticks);
  const HWND hwnd = reinterpret_cast<HWND>(window.Handle());
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  // Paints the background now, so the pixels read during sleep are blue and not whatever was there
  // before.
  UpdateWindow(hwnd);
  // At 5 ms, a run of 100 ms leaves room for many ticks, so a count of zero means the timer was
  // really stopped.
  window.SetTimerInterval(5);
  window.SetAsleep(true);

  // The picture is changed and flushed during sleep: none of it may reach the window yet, but it
  // must appear on waking.
  window.SetPicture(0, 3, 0);
  window.MoveImage(0, static_cast<std::int32_t>(100 * kTwipsPerPixel),
                   static_cast<std::int32_t>(100 * kTwipsPerPixel));
  window.ShowImage(0);
  window.Flush();
  // Reads every second pixel of a 100 by 60 area whose corner is where the image was put, 1500
  // samples in all.
  const auto fishPixels = [hwnd] {
    HDC dc = GetDC(hwnd);
    int count = 0;
    for (int y = 100; y < 160; y += 2) {
      for (int x = 100; x < 200; x += 2) count += GetPixel(dc, x, y) != kBlue;
    }
    ReleaseDC(hwnd, dc);
    return count;
  };
  EXPECT_EQ(fishPixels(), 0);

  const auto run = [&window, hwnd] {
    SetTimer(hwnd, 1, 100, QuitLoop);
    window.Run();
  };
  window.SetTimerEnabled(false);
  window.SetTimerEnabled(true);  // as the prompt's end does: still asleep
  run();
  EXPECT_EQ(ticks.count, 0);

  window.SetAsleep(false);
  // The loop has not run since the wake, so the drawing must have happened inside SetAsleep
  // itself.
  EXPECT_GT(fishPixels(), 0);  // before any message is handled
  run();
  EXPECT_GT(ticks.count, 0);
  ShowWindow(hwnd, SW_HIDE);
}

// The whole road, as the preview takes it: the window hears the system,
// the form decides, the fish and the timer follow.
TEST(PowerFollowedTest, ThePreviewSleepsWhileTheDisplayIsOffAndTakesTwoStepsOnBatterySaver) {
  // A constant in place of chance makes the fish start the same way on each run, so its direction
  // and step can be relied on below.
  struct Random : platform::RandomSource {
    void Randomize() override {}
    double Rnd() override { return 0.1; }  // heading for larger x, sheet 0
  } random;
  FixedScreen screen{kTwipsPerPixel};
  settings::Settings settings{"", false, "", 1, 0, ""};
  Win32SaverWindow window{screen, PrimaryArea()};
  saver::FishModel fish(screen, random, window, settings);
  saver::PreviewForm form(fish, window);
  window.Attach(form);
  window.ListenForPower();
  form.Start();
  const HWND hwnd = reinterpret_cast<HWND>(window.Handle());

  const auto send = [hwnd](PowerSetting setting, DWORD value) {
    std::vector<unsigned char> data = SettingData(*PowerSettingGuid(setting), value);
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                 reinterpret_cast<LPARAM>(data.data()));
  };
  // The distance fish 0 swims in 200 ms of the event loop.
  const auto swum = [&window, &fish, hwnd] {
    const std::int32_t before = fish.fish()[0].x;
    SetTimer(hwnd, 1, 200, QuitLoop);
    window.Run();
    return fish.fish()[0].x - before;
  };

  // The remainders checked below are worked out from this step, so another value would make them
  // meaningless.
  ASSERT_EQ(fish.fish()[0].step, 45);
  EXPECT_GT(swum(), 0);
  send(PowerSetting::ConsoleDisplay, 0);
  EXPECT_EQ(swum(), 0);
  send(PowerSetting::ConsoleDisplay, 2);  // dimmed: seen again
  EXPECT_GT(swum(), 0);

  send(PowerSetting::PowerSaving, 1);
  const std::int32_t onSaver = swum();
  // Needed beside the next check, since a fish that stood still would also leave no remainder.
  EXPECT_GT(onSaver, 0);
  // Three ticks of two steps give 270, which 90 divides; three ticks of one step would give 135
  // and leave 45.
  EXPECT_EQ(onSaver % 90, 0) << onSaver;  // two steps of 45 at each tick
  // Battery saver is switched off first, so that the double step that follows comes from the
  // energy saver alone.
  send(PowerSetting::PowerSaving, 0);
  send(PowerSetting::EnergySaver, 1);
  EXPECT_EQ(swum() % 90, 0);
}

}  // namespace
}  // namespace quill::win32
