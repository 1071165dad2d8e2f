/*
 * Sends forged messages to a running saver window, to a plain window under PostedForgeryScreen and
 * to a modal form, and checks that the loops and windows survive them. Forgeries() is the shared
 * list: the saver test makes a new window for each entry, while the form gets them all at once.
 * The saver loop and the form are each ended by a timer of their own, so the exit code or the log
 * tells whether something else ended them first. The other tests hold the opposite side: a real
 * destruction and a sent message must still arrive.
 */
#include "win32/foreign_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fixed_screen.h"
#include "platform/forms.h"
#include "win32/forms/forms_engine.h"
#include "win32/quit_request.h"
#include "win32/win32_saver_window.h"
#include "win32/win32_screen.h"

namespace quill::win32 {
namespace {

using ::testing::ElementsAre;

// What another program may do to a window of ours, and to its thread.
constexpr WPARAM kJunkDpi = 0x00600060;
// The messages sent with this carry a pointer in lParam. Windows keeps the lowest 64 KB unmapped,
// so a handler that reads through 0x1234 crashes the test instead of passing unnoticed.
constexpr LPARAM kJunkAddress = 0x1234;

struct Forgery {
  const char* name;
  std::function<void(HWND)> send;
};

void PostTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  PostMessageW(window, message, wParam, lParam);
}

// SendMessageW blocks until the window's thread answers, and that thread is the caller here, so
// joining would deadlock. The thread is detached, and it copies its arguments because this
// function returns before it is done.
void SendFromAnotherThread(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  std::thread([=] { SendMessageW(window, message, wParam, lParam); }).detach();
}

const std::vector<Forgery>& Forgeries() {
  static const std::vector<Forgery> forgeries{
      {"WM_QUIT posted to the window", [](HWND w) { PostTo(w, WM_QUIT); }},
      {"WM_QUIT posted to the thread",
       [](HWND w) { PostThreadMessageW(GetWindowThreadProcessId(w, nullptr), WM_QUIT, 3, 0); }},
      {"WM_DESTROY posted", [](HWND w) { PostTo(w, WM_DESTROY); }},
      {"WM_NCDESTROY posted", [](HWND w) { PostTo(w, WM_NCDESTROY); }},
      {"WM_DPICHANGED posted with a junk address",
       [](HWND w) { PostTo(w, WM_DPICHANGED, kJunkDpi, kJunkAddress); }},
      {"WM_POWERBROADCAST posted with a junk address",
       [](HWND w) { PostTo(w, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, kJunkAddress); }},
      {"WM_DESTROY sent from another thread", [](HWND w) { SendFromAnotherThread(w, WM_DESTROY); }},
      {"WM_DPICHANGED sent from another thread with a junk address",
       [](HWND w) { SendFromAnotherThread(w, WM_DPICHANGED, kJunkDpi, kJunkAddress); }},
  };
  return forgeries;
}

// Unlike the 0 and the 3 that the forged WM_QUITs carry, so the code Run returns tells whose quit
// ended it.
constexpr int kOwnExitCode = 7;
void CALLBACK QuitOnOurOwn(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed; left alone, it would ask for a quit again during a later
  // round.
  KillTimer(nullptr, id);
  RequestQuit(kOwnExitCode);
}

struct CountingEvents : platform::SaverEvents {
  int displayChanges = 0;
  void OnDisplayChanging() override { ++displayChanges; }
};

// The running saver's event loop ends on the program's own quit alone, and
// its window stays whole.
TEST(ForeignMessagesTest, NoForgeryEndsOrBreaksTheSaversEventLoop) {
  for (const Forgery& forgery : Forgeries()) {
    SCOPED_TRACE(forgery.name);
    FixedScreen screen(15);
    CountingEvents events;
    Win32SaverWindow window(screen, RECT{0, 0, 200, 150});
    window.Attach(events);
    window.ListenForPower();
    window.ShowUnactivated();
    const HWND hwnd = reinterpret_cast<HWND>(window.Handle());
    forgery.send(hwnd);
    // The forgery goes in first and the quit follows after 300 ms, which gives the loop time to
    // meet a message from the detached thread too. Without a window the system picks the timer's
    // id and hands it to the callback.
    SetTimer(nullptr, 0, 300, &QuitOnOurOwn);
    EXPECT_EQ(window.Run(), kOwnExitCode);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(reinterpret_cast<HWND>(window.Handle()), hwnd);
    // The list forges WM_DPICHANGED twice, and neither may reach the events as a display change.
    EXPECT_EQ(events.displayChanges, 0);
    // The window is really destroyed at the end of each round; its quit is turned off first so
    // that none waits in the queue for the next round's Run.
    window.SetQuitsOnDestroy(false);
  }
}

// A close sent from another thread (a host, an uninstaller) destroys the
// preview's window while this thread answers it: that real end reaches it.
TEST(ForeignMessagesTest, ADestructionWhileAnsweringAnotherThreadReachesTheWindow) {
  FixedScreen screen(15);
  HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  {
    Win32SaverWindow window(screen, RECT{0, 0, 200, 150}, host);
    const HWND hwnd = reinterpret_cast<HWND>(window.Handle());
    ASSERT_NE(hwnd, nullptr);
    std::thread closer([hwnd] { SendMessageW(hwnd, WM_CLOSE, 0, 0); });
    for (int i = 0; i < 200 && IsWindow(hwnd); ++i) {
      // Waits at most 10 ms a round, so 200 rounds give up after about two seconds if the window
      // never goes.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      // The sent WM_CLOSE is answered inside PeekMessageW, which delivers sent messages itself and
      // returns only posted ones.
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    closer.join();
    EXPECT_FALSE(IsWindow(hwnd));
    // The object must have noticed the end of its window, not just lost it.
    EXPECT_EQ(window.Handle(), 0U);
  }
  DestroyWindow(host);
}

// The system's modal loops (a message box, a window being dragged) take
// posted messages too: the screen drops a forgery before any loop sees it.
std::vector<UINT> g_arrived;
// Keeps the three messages under test from DefWindowProcW and notes them in order; a window
// procedure can capture nothing, hence the global.
LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DPICHANGED || message == WM_DESTROY || message == WM_POWERBROADCAST) {
    g_arrived.push_back(message);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ForeignMessagesTest, TheScreenDropsPostedForgeriesForAnyLoopAndLetsSentMessagesThrough) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &Recording;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"QuillmereForgeryTarget";
  RegisterClassW(&windowClass);
  HWND target = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(target, nullptr);
  g_arrived.clear();
  {
    const PostedForgeryScreen screen;
    PostTo(target, WM_DPICHANGED, kJunkDpi, kJunkAddress);
    PostTo(target, WM_DESTROY);
    PostTo(target, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, kJunkAddress);
    PostTo(target, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);  // carries no address
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    RECT suggested{0, 0, 10, 10};
    // Sent on the window's own thread, this calls the procedure directly and never enters the
    // queue. It carries a real rectangle, as the system's own message does.
    SendMessageW(target, WM_DPICHANGED, kJunkDpi, reinterpret_cast<LPARAM>(&suggested));
  }
  // Of the four posted messages only the one without an address arrives, during the peek loop, and
  // the sent one follows it.
  EXPECT_THAT(g_arrived, ElementsAre(WM_POWERBROADCAST, WM_DPICHANGED));
  g_arrived.clear();
  // DestroyWindow sends WM_DESTROY rather than posting it, so the same message that was dropped as
  // a post is now recorded.
  DestroyWindow(target);
  EXPECT_THAT(g_arrived, ElementsAre(WM_DESTROY));
  UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

// A form up over the saver: forgeries at its window neither end it nor
// crash it, and no quit is left behind; its own timer closes it.
constexpr platform::Control kTickerControls[] = {
    platform::TextBox("txtBox", {120, 120, 1200, 300}),
    platform::Timer("Timer1", 400),
};
constexpr platform::FormLayout kTicker =
    platform::Window("frmTicker", platform::WindowFrame::FixedSingle, 1500, 900)
        .Controls(kTickerControls);

class ForgedAtForm final : public platform::FormHandler {
 public:
  std::vector<std::string> log;
  void OnActivate() override {
    // A form may be activated more than once; the log, no longer empty, keeps the forgeries to the
    // first time.
    if (!log.empty()) return;
    log.push_back("activate");
    HWND form = GetActiveWindow();
    for (const Forgery& forgery : Forgeries()) forgery.send(form);
  }
  void OnTimer(std::string_view) override {
    log.push_back("timer");
    Window().Close();
  }
  void OnClose() override { log.push_back("close"); }
};

TEST(ForeignMessagesTest, NoForgeryEndsOrBreaksAFormThatIsUp) {
  Win32Screen screen;
  forms::Win32FormsEngine engine(screen);
  ForgedAtForm form;
  engine.ShowModal(kTicker, form);
  // "timer" ahead of "close" shows that the form lasted until its own timer closed it, and that it
  // closed just once.
  EXPECT_THAT(form.log, ElementsAre("activate", "timer", "close"));
  MSG message;
  // A WM_QUIT left in the queue would end the next message loop this thread runs.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace quill::win32
