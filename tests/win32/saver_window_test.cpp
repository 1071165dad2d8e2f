/*
 * Drives a real Win32SaverWindow and checks what it reports and what it draws. Most tests send
 * messages straight to its handle, so the handler has run when Send returns, and then compare the
 * list kept by RecordingEvents. Drawing is checked by having the window print itself into a Canvas
 * and reading pixels back. The timer and close tests need a message loop, so they call Run or
 * Yield or empty the queue themselves. Positions are given in pixels and turned into twips on the
 * way in.
 */
#include "win32/win32_saver_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixed_screen.h"
#include "win32/foreground.h"
#include "win32/picture_clip.h"
#include "win32/program_numbers.h"
#include "win32/resource_ids.h"
#include "win32/task_switch_guard.h"
#include "win32/top_down_dib.h"

namespace quill::win32 {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// 144 dpi, so a conversion that assumes 15 twips per pixel shows.
constexpr double kTwipsPerPixel = 10;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Records what the window reports; the filters' handlers do what a test says.
struct RecordingEvents : platform::SaverEvents {
  // Holds the calls in the order they came. Mouse moves are left out and go to pointer instead, so
  // a test that compares this list does not see them.
  std::vector<std::string> seen;
  platform::PointerMove pointer{-1, -1, -1, -1};
  // Left empty, the filter is merely recorded. The message is passed by reference, and its number
  // is written to seen before this runs, so seen shows the number that arrived, not a rewritten
  // one.
  std::function<void(std::uint32_t& message, std::int16_t& noDefault)> onWinHook1;
  std::function<void()> onTimer;

  void OnActivate() override { seen.push_back("Activate"); }
  void OnTimer() override {
    seen.push_back("Timer");
    if (onTimer) onTimer();
  }
  void OnDisturbance() override { seen.push_back("Disturbance"); }
  void OnMouseMove(const platform::PointerMove& moved) override { pointer = moved; }
  void OnWinHook1(platform::WindowHandle, std::uint32_t& message, std::uint32_t, std::uint32_t,
                  std::int16_t& noDefault) override {
    seen.push_back("WinHook1(" + std::to_string(message) + ")");
    if (onWinHook1) onWinHook1(message, noDefault);
  }
  void OnWinHook2(platform::WindowHandle, std::uint32_t& message, std::uint32_t, std::uint32_t,
                  std::int16_t&) override {
    seen.push_back("WinHook2(" + std::to_string(message) + ")");
  }
};

// A 32-bit memory bitmap to draw into and read back.
class Canvas {
 public:
  Canvas(int width, int height) {
    bitmap_ = CreateTopDownDib(width, height);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    // The bitmap must be out of the DC before it is deleted, since GDI does not delete a bitmap
    // that is still selected.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ previous_;
};

// Serves as a timer callback: the posted WM_QUIT is what lets Run return.
void CALLBACK QuitLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

class SaverWindowTest : public ::testing::Test {
 protected:
  SaverWindowTest() { window.Attach(events); }

  HWND Hwnd() { return reinterpret_cast<HWND>(window.Handle()); }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(Hwnd(), message, wParam, lParam);
  }
  // Turns pixels into twips for MoveImage: at 10 twips per pixel, x = 100 becomes 1000. With shown
  // false the image has a picture and a place but ShowImage is not called.
  void Place(int image, int sheet, POINT pixels, bool shown = true) {
    window.SetPicture(image, sheet, 0);
    window.MoveImage(image, static_cast<std::int32_t>(pixels.x * kTwipsPerPixel),
                     static_cast<std::int32_t>(pixels.y * kTwipsPerPixel));
    if (shown) window.ShowImage(image);
  }

  FixedScreen screen{kTwipsPerPixel};
  // Declared before window so that it outlives it: members are destroyed in reverse order, and
  // window holds on to these events from Attach until it goes.
  RecordingEvents events;
  Win32SaverWindow window{screen, PrimaryArea()};
};

TEST_F(SaverWindowTest, StartsHiddenOverThePrimaryMonitorAndStaysUnseenWhenMadeTopmost) {
  ASSERT_NE(Hwnd(), nullptr);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT rect;
  GetWindowRect(Hwnd(), &rect);
  EXPECT_TRUE(EqualRect(&rect, &monitor.rcMonitor));
  const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

  window.SetWindowPosTopmost();
  EXPECT_TRUE(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(IsWindowVisible(Hwnd()));
  // An activation now would set the fish up before the settings are loaded.
  EXPECT_THAT(events.seen, IsEmpty());
}

TEST_F(SaverWindowTest, ImagesKeepTheirSizeInTwipsAndTheLowerSlotIsDrawnOnTop) {
  // At 144 dpi the fish come from the sheets painted for it, as they are.
  const PictureClip angelfish(QUILL_SHEET_144_RESOURCE_BASE + 3);
  // The offset from the base is the sheet number given to Place, so these are the very cells that
  // images 0 and 1 should show.
  const PictureClip barred(QUILL_SHEET_144_RESOURCE_BASE + 0);
  const PictureClip angelfish96(QUILL_SHEET_RESOURCE_BASE + 3);
  const POINT top{100, 100};
  const POINT below{150, 120};
  Place(0, 3, top);
  Place(1, 0, below);
  Place(2, 1, POINT{600, 600}, /*shown=*/false);

  // The height comes from the 96 dpi sheet at 15 twips per pixel, although the fish are drawn from
  // the 144 dpi one: the size in twips does not change with the scaling.
  EXPECT_DOUBLE_EQ(window.ImageHeightTwips(0), angelfish96.Cell(0).height * 15.0);
  EXPECT_DOUBLE_EQ(window.ImageHeightTwips(3), 855);  // never given a picture

  Canvas cells(500, 200);
  angelfish.DrawCell(cells.Dc(), 0, 0, 0);
  barred.DrawCell(cells.Dc(), 0, 250, 0);
  Canvas shown(1280, 1024);
  Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown.Dc()), PRF_CLIENT);

  // A point where both fish have colour, and different colours.
  bool checked = false;
  // The search starts at the lower fish's corner, where the two cells begin to overlap. The point
  // (150, 120) is (50, 20) in the upper cell and (0, 0) in the lower, which was drawn 250 pixels
  // to the right.
  for (int y = 120; y < 188 && !checked; ++y) {
    for (int x = 150; x < 249 && !checked; ++x) {
      const COLORREF upper = cells.At(x - top.x, y - top.y);
      const COLORREF lower = cells.At(250 + x - below.x, y - below.y);
      // Blue is background, and equal colours could not tell which fish is on top, so such points
      // prove nothing.
      if (upper == kBlue || lower == kBlue || upper == lower) continue;
      EXPECT_EQ(shown.At(x, y), upper) << "at " << x << "," << y;
      checked = true;
    }
  }
  EXPECT_TRUE(checked) << "no overlap point found";
  EXPECT_EQ(shown.At(20, 20), kBlue);
  EXPECT_EQ(shown.At(640, 630), kBlue);  // the hidden image's place
}

int NonBluePixels(const Canvas& canvas, int width, int height) {
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += canvas.At(x, y) != kBlue;
  }
  return count;
}

TEST(SaverWindowRescaleTest, AWindowWhoseMonitorChangedItsScalingDrawsTheFishAtTheNewOne) {
  Win32SaverWindow window{platform::kDefaultTwipsPerPixel, platform::kDefaultTwipsPerPixel,
                          RECT{0, 0, 1280, 1024}};
  // Gives the picture, place and visibility anew on each call, so the second count is taken from a
  // picture set after Rescale.
  const auto drawn = [&window] {
    window.SetPicture(0, 3, 0);
    window.MoveImage(0, 0, 0);
    window.ShowImage(0);
    Canvas shown(400, 300);
    SendMessageW(reinterpret_cast<HWND>(window.Handle()), WM_PRINTCLIENT,
                 reinterpret_cast<WPARAM>(shown.Dc()), PRF_CLIENT);
    return NonBluePixels(shown, 400, 300);
  };
  const auto cell = [](int resource) {
    Canvas cells(400, 300);
    const RECT all{0, 0, 400, 300};
    // Gives the area around the cell a known colour that counts as not blue, so that it can be
    // subtracted exactly. With a cell of 100 by 60, 120000 - 6000 = 114000 pixels would come off.
    FillRect(cells.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const PictureClip clip(resource);
    clip.DrawCell(cells.Dc(), 0, 0, 0);
    return NonBluePixels(cells, 400, 300) -
           (400 * 300 - clip.Cell(0).width * clip.Cell(0).height);  // the black around it
  };
  EXPECT_EQ(drawn(), cell(QUILL_SHEET_RESOURCE_BASE + 3));
  window.Rescale(10, 10);  // 144 dpi now
  EXPECT_EQ(drawn(), cell(QUILL_SHEET_144_RESOURCE_BASE + 3));
}

TEST_F(SaverWindowTest, AWholeWindowComposedTileByTileShowsWhatPrintingItShows) {
  Place(0, 3, POINT{470, 480});  // across the corner where four tiles meet
  Place(1, 0, POINT{520, 500});  // partly under image 0, in another tile
  Place(2, 4, POINT{1100, 900});
  ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
  // RDW_UPDATENOW has the window painted before the call returns, so the pixels read below are
  // finished ones.
  RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Canvas printed(1280, 1024);
  Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Dc()), PRF_CLIENT);
  HDC shown = GetDC(Hwnd());
  int differing = 0;
  for (int y = 400; y < 1024; y += 3) {
    // Every third pixel each way keeps the slow GetPixel calls down. The screen must reach 1280 by
    // 1024, because a point outside the window's DC reads as CLR_INVALID and would count as
    // differing.
    for (int x = 400; x < 1280; x += 3) differing += GetPixel(shown, x, y) != printed.At(x, y);
  }
  ReleaseDC(Hwnd(), shown);
  ShowWindow(Hwnd(), SW_HIDE);
  EXPECT_EQ(differing, 0);
}

TEST_F(SaverWindowTest, MouseMovesReportThePointersPlaceOnTheDesktopOverImagesToo) {
  // A window away from the desktop's origin, as over a second monitor.
  window.Cover(RECT{-1280, 200, 0, 1224});
  Place(0, 3, POINT{100, 100});
  Place(2, 1, POINT{600, 600}, false);  // hidden
  // One point on bare background, one over the shown image and one where the hidden image lies.
  // The first should report -1280 + 50 = -1230 and 200 + 60 = 260.
  const POINT cases[] = {{50, 60}, {110, 130}, {610, 610}};
  for (const POINT& c : cases) {
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(events.pointer.DesktopX(), -1280 + c.x) << c.x << "," << c.y;
    EXPECT_EQ(events.pointer.DesktopY(), 200 + c.y) << c.x << "," << c.y;
  }
}

struct MessageCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  // This flag and the next say which filters are switched on before the message is sent; seen is
  // then the exact list of calls, in order.
  bool winHook1;
  bool winHook2;
  std::vector<std::string> seen;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

// The numbers in the filter entries are the messages' values: 6 is WM_ACTIVATE, 28 WM_ACTIVATEAPP,
// 274 WM_SYSCOMMAND and 786 WM_HOTKEY. The Key row has both filters on and still expects neither
// to be called, and ActivateFiltered expects the filter before the event.
const MessageCase kMessageCases[] = {
    {"LeftButton", WM_LBUTTONDOWN, 0, false, false, {"Disturbance"}},
    {"RightDoubleClick", WM_RBUTTONDBLCLK, 0, false, false, {"Disturbance"}},
    {"MiddleButton", WM_MBUTTONDOWN, 0, false, false, {"Disturbance"}},
    {"ExtraButton", WM_XBUTTONDOWN, 0, false, false, {"Disturbance"}},
    {"Key", WM_KEYDOWN, 'A', true, true, {"Disturbance"}},
    {"F10", WM_SYSKEYDOWN, VK_F10, false, false, {"Disturbance"}},
    {"GuardedWindowsKey", kGuardKeyPressMessage, VK_LWIN, false, false, {"Disturbance"}},
    {"ButtonUp", WM_LBUTTONUP, 0, false, false, {}},
    {"KeyUp", WM_KEYUP, 'A', false, false, {}},
    {"ClickActivate", WM_ACTIVATE, WA_CLICKACTIVE, false, false, {"Activate"}},
    {"Deactivate", WM_ACTIVATE, WA_INACTIVE, false, false, {}},
    {"ActivateFiltered", WM_ACTIVATE, WA_ACTIVE, false, true, {"WinHook2(6)", "Activate"}},
    {"ActivateAppFiltered", WM_ACTIVATEAPP, TRUE, false, true, {"WinHook2(28)"}},
    {"ActivateAppUnfiltered", WM_ACTIVATEAPP, TRUE, true, false, {}},
    {"HotKeyFiltered", WM_HOTKEY, 0, true, false, {"WinHook1(786)"}},
    {"HotKeyUnfiltered", WM_HOTKEY, 0, false, true, {}},
    {"ScreenSaveFiltered", WM_SYSCOMMAND, SC_SCREENSAVE, true, false, {"WinHook1(274)"}},
};

class SaverWindowMessageTest : public SaverWindowTest,
                               public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SaverWindowMessageTest, ReachTheirHandlerAndTheEnabledFilters) {
  const MessageCase& c = GetParam();
  window.SetHookEnabled(platform::Hook::WinHook1, c.winHook1);
  window.SetHookEnabled(platform::Hook::WinHook2, c.winHook2);
  Send(c.message, c.wParam);
  EXPECT_THAT(events.seen, ElementsAreArray(c.seen));
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SaverWindowMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaverWindowTest, AFilterThatRewritesTheMessageOrSetsNoDefaultIsObeyed) {
  window.SetHookEnabled(platform::Hook::WinHook1, true);
  // With 0 the message goes on as the WM_KEYDOWN written by the filter and disturbs; with -1
  // handling ends at the filter.
  for (const std::int16_t noDefault : {std::int16_t{0}, std::int16_t{-1}}) {
    events.seen.clear();
    events.onWinHook1 = [noDefault](std::uint32_t& message, std::int16_t& flag) {
      message = WM_KEYDOWN;
      flag = noDefault;
    };
    Send(WM_HOTKEY);
    std::vector<std::string> expected{"WinHook1(786)"};
    if (noDefault == 0) expected.push_back("Disturbance");  // went on as the new message
    EXPECT_THAT(events.seen, ElementsAreArray(expected)) << "noDefault " << noDefault;
  }
}

// Another program closes a running saver with WM_CLOSE: that disturbs it,
// once the sender has had its answer; nothing closes the window itself.
TEST_F(SaverWindowTest, CloseRequestsDisturbItLaterButNeverCloseIt) {
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "unfiltered");
    events.seen.clear();
    window.SetHookEnabled(platform::Hook::WinHook1, filtered);
    Send(WM_SYSCOMMAND, SC_SCREENSAVE);
    Send(WM_SYSCOMMAND, SC_CLOSE);
    Send(WM_CLOSE);
    // Counts disturbances alone, because the filtered round also records WinHook1 entries in seen.
    const auto disturbances = [&] {
      return std::count(events.seen.begin(), events.seen.end(), "Disturbance");
    };
    // Nothing may be reported while the senders are still waiting. Emptying the queue then brings
    // exactly one disturbance for all three requests together.
    EXPECT_EQ(disturbances(), 0);
    MSG message;
    while (PeekMessageW(&message, Hwnd(), 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(disturbances(), 1);
    Send(WM_SYSKEYDOWN, VK_F4, 1 << 29);  // Alt+F4: a key like any other
    EXPECT_TRUE(IsWindow(Hwnd()));
  }
}

// Wine gives the foreground to its desktop window for a moment when a monitor
// moves: that is no program the user turned to, and no reason to end the saver.
TEST_F(SaverWindowTest, OnlyAnotherProgramsWindowInFrontIsAnotherProgram) {
  // GetForegroundWindow can give null while activation changes hands, so no window at all is a
  // case here too.
  for (const HWND front : {HWND{nullptr}, GetDesktopWindow(), Hwnd()}) {
    SCOPED_TRACE(front == nullptr ? "none" : front == Hwnd() ? "saver" : "desktop");
    EXPECT_FALSE(OtherProgramInFront(front));
  }
}

TEST_F(SaverWindowTest, SetsTheArrowSoTheDisplayCountAloneDecidesWhetherItShows) {
  // Starts from no cursor, so the arrow found below can only come from handling WM_SETCURSOR.
  SetCursor(nullptr);
  EXPECT_EQ(
      Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
      TRUE);
  EXPECT_EQ(GetCursor(), ArrowCursor());
}

TEST_F(SaverWindowTest, YieldHandlesWaitingMessagesButNeverStartsATick) {
  window.SetTimerInterval(1);
  // Lets the 1 ms interval run out many times over, so a tick is surely due when Yield is called;
  // the list must still hold just the key's disturbance.
  Sleep(30);
  PostMessageW(Hwnd(), WM_KEYDOWN, 'A', 0);
  window.Yield();
  EXPECT_THAT(events.seen, ElementsAreArray({"Disturbance"}));
}

// The interval itself is measured by tools/bench.sh and the schedule is
// tested on its own; here the event loop must deliver the timer's ticks.
TEST_F(SaverWindowTest, EventLoopDeliversTheTimersTicks) {
  constexpr int kTicks = 5;
  int ticks = 0;
  events.onTimer = [&] {
    // This is the one thing that ends Run here, so it returns only if the ticks arrive. The count
    // compared below also shows that none came after the quit request.
    if (++ticks == kTicks) PostQuitMessage(0);
  };
  window.SetTimerInterval(25);
  EXPECT_EQ(window.Run(), 0);
  EXPECT_EQ(ticks, kTicks);
}

TEST_F(SaverWindowTest, StoppedTimerDoesNotTick) {
  // At 5 ms, some twelve ticks would fit into the 60 ms before QuitLoop ends the run, so an empty
  // list shows that the timer really stopped.
  window.SetTimerInterval(5);
  window.SetTimerEnabled(false);
  // Run() returns at the quit request after its first round of waiting.
  SetTimer(Hwnd(), 1, 60, QuitLoop);
  window.Run();
  EXPECT_THAT(events.seen, IsEmpty());
}

TEST_F(SaverWindowTest, UnloadDestroysTheUnseenWindowWithoutEndingTheEventLoop) {
  // Kept aside because Handle gives 0 after Unload, and IsWindow needs the old value.
  const HWND hwnd = Hwnd();
  window.Unload();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(window.Handle(), 0u);
  MSG message;
  // A WM_QUIT left by Unload would end the loop for whatever still runs on this thread.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace quill::win32
