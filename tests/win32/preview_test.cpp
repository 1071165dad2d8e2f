#include "program/win32_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "saver/clock_random.h"
#include "win32/quit_request.h"
#include "win32/top_down_dib.h"
#include "win32/windows_api.h"

namespace quill::win32 {
namespace {

constexpr int kWidth = 152;  // the settings page's little monitor
constexpr int kHeight = 112;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// What the preview showed at two moments, then the host goes.
struct Watch {
  HWND host = nullptr;
  std::vector<std::vector<COLORREF>> shots;
};
Watch g_watch;

std::vector<COLORREF> Shoot(HWND window) {
  HBITMAP bitmap = CreateTopDownDib(kWidth, kHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return pixels;
}

void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD) {
  HWND preview = GetWindow(g_watch.host, GW_CHILD);
  if (preview != nullptr) g_watch.shots.push_back(Shoot(preview));
  if (g_watch.shots.size() == 2 || preview == nullptr) {
    KillTimer(nullptr, id);
    DestroyWindow(g_watch.host);
  }
}

TEST(PreviewTest, SwimsSmallFishInItsHostUntilTheHostGoes) {
  g_watch = {};
  g_watch.host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                 kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(g_watch.host, nullptr);
  settings::Settings settings;
  settings.NumFish = 2;
  settings.FishSpeed = 1;
  saver::ClockRandom random;
  SetTimer(nullptr, 0, 700, &Look);
  EXPECT_EQ(
      program::RunPreview(reinterpret_cast<platform::WindowHandle>(g_watch.host), random, settings),
      0);

  ASSERT_EQ(g_watch.shots.size(), 2u);
  for (const std::vector<COLORREF>& shot : g_watch.shots) {
    std::size_t fish = 0;
    for (COLORREF pixel : shot) fish += pixel != kBlue;
    // Three fish drawn at the host's share of the primary monitor: small, but there.
    EXPECT_GT(fish, 20u);
    EXPECT_LT(fish, shot.size() / 8);
  }
  EXPECT_NE(g_watch.shots[0], g_watch.shots[1]);  // they swim
}

// The clock at the little monitor's scale: white smoothed into the blue,
// standing still in its middle two thirds while the fish swim past.
TEST(PreviewTest, ShowsTheClockInItsMiddleWhenTheSettingsAskForIt) {
  g_watch = {};
  g_watch.host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                 kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(g_watch.host, nullptr);
  settings::Settings settings;
  settings.FishSpeed = 1;
  settings.ShowClock = true;
  saver::ClockRandom random;
  SetTimer(nullptr, 0, 700, &Look);
  program::RunPreview(reinterpret_cast<platform::WindowHandle>(g_watch.host), random, settings);

  ASSERT_EQ(g_watch.shots.size(), 2u);
  int still = 0;
  for (int y = kHeight / 6; y < kHeight - kHeight / 6; ++y) {
    for (int x = kWidth / 6; x < kWidth - kWidth / 6; ++x) {
      const COLORREF pixel = g_watch.shots[0][y * kWidth + x];
      const bool text =
          pixel != kBlue && GetRValue(pixel) == GetGValue(pixel) && GetBValue(pixel) == 255;
      still += text && pixel == g_watch.shots[1][y * kWidth + x];
    }
  }
  EXPECT_GT(still, 20);
}

// Close requests and resizes come from the host's side while the preview
// runs; each step is one look by a thread timer.
struct Script {
  HWND host = nullptr;
  int looks = 0;
  std::vector<RECT> childClients;
  bool hostStood = false;
};
Script g_script;

HWND MakeHost() {
  return CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                         kHeight, nullptr, nullptr, nullptr, nullptr);
}

int RunIn(HWND host) {
  settings::Settings settings;
  settings.NumFish = 1;
  settings.FishSpeed = 1;
  saver::ClockRandom random;
  return program::RunPreview(reinterpret_cast<platform::WindowHandle>(host), random, settings);
}

RECT ChildClient() {
  RECT client{};
  if (HWND preview = GetWindow(g_script.host, GW_CHILD)) GetClientRect(preview, &client);
  return client;
}

// A settings page stops its preview by closing the preview's window; it stays itself.
void CALLBACK CloseThePreview(HWND, UINT, UINT_PTR id, DWORD) {
  HWND preview = GetWindow(g_script.host, GW_CHILD);
  if (++g_script.looks == 1 && preview != nullptr) {
    PostMessageW(preview, WM_CLOSE, 0, 0);
    return;
  }
  // Still running a look later (or never there): the host goes, so the run ends.
  KillTimer(nullptr, id);
  DestroyWindow(g_script.host);
}

TEST(PreviewTest, EndsWhenItsHostClosesItAndLeavesTheHostStanding) {
  g_script = {};
  g_script.host = MakeHost();
  ASSERT_NE(g_script.host, nullptr);
  const UINT_PTR look = SetTimer(nullptr, 0, 400, &CloseThePreview);
  EXPECT_EQ(RunIn(g_script.host), 0);
  KillTimer(nullptr, look);
  EXPECT_EQ(g_script.looks, 1);
  ASSERT_TRUE(IsWindow(g_script.host));
  EXPECT_EQ(GetWindow(g_script.host, GW_CHILD), nullptr);
  DestroyWindow(g_script.host);
}

// The settings page resizes its little monitor: the preview fills it again.
void CALLBACK ResizeTheHost(HWND, UINT, UINT_PTR id, DWORD) {
  g_script.childClients.push_back(ChildClient());
  switch (++g_script.looks) {
    case 1:
      SetWindowPos(g_script.host, nullptr, 0, 0, 2 * kWidth, 2 * kHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case 3:
      KillTimer(nullptr, id);
      DestroyWindow(g_script.host);
      break;
  }
}

TEST(PreviewTest, FollowsItsHostsSize) {
  g_script = {};
  g_script.host = MakeHost();
  ASSERT_NE(g_script.host, nullptr);
  SetTimer(nullptr, 0, 400, &ResizeTheHost);
  EXPECT_EQ(RunIn(g_script.host), 0);
  ASSERT_EQ(g_script.childClients.size(), 3u);
  const RECT small{0, 0, kWidth, kHeight};
  const RECT large{0, 0, 2 * kWidth, 2 * kHeight};
  EXPECT_TRUE(EqualRect(&g_script.childClients[0], &small));
  EXPECT_TRUE(EqualRect(&g_script.childClients[2], &large))
      << g_script.childClients[2].right << "x" << g_script.childClients[2].bottom;
}

// Named the desktop, the preview has no host: it makes no window and ends at once.
void CALLBACK LookForAWindow(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_script.hostStood = FindWindowW(L"QuillmereSaverWindow", nullptr) != nullptr;
  RequestQuit(0);  // ends a run that should not have started
}

TEST(PreviewTest, TheDesktopIsNoHost) {
  g_script = {};
  const UINT_PTR look = SetTimer(nullptr, 0, 500, &LookForAWindow);
  EXPECT_EQ(RunIn(GetDesktopWindow()), 0);
  KillTimer(nullptr, look);
  EXPECT_FALSE(g_script.hostStood) << "a window over the desktop";
  MSG message;
  // The look's, had it come.
  if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) OwnQuit();
}

// Windows refuses to make a child window of another DPI awareness than its
// parent's; Wine does not. A thread hook refuses as Windows would, or
// refuses every child of the host, as a host that cannot take one.
struct Refusal {
  HWND host = nullptr;
  bool refuseAll = false;
  int refused = 0;
  int made = 0;
};
Refusal g_refusal;

LRESULT CALLBACK RefuseAsWindowsDoes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND &&
      reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent == g_refusal.host) {
    const bool sameAwareness = AreDpiAwarenessContextsEqual(
        GetThreadDpiAwarenessContext(), GetWindowDpiAwarenessContext(g_refusal.host));
    if (g_refusal.refuseAll || !sameAwareness) {
      ++g_refusal.refused;
      return 1;
    }
    ++g_refusal.made;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A look later, the host goes, ending a preview that runs (and one that should have ended).
void CALLBACK CloseTheHost(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND preview = GetWindow(g_refusal.host, GW_CHILD);
  g_script.hostStood = preview != nullptr &&
                       AreDpiAwarenessContextsEqual(GetWindowDpiAwarenessContext(preview),
                                                    GetWindowDpiAwarenessContext(g_refusal.host));
  ++g_script.looks;
  DestroyWindow(g_refusal.host);
}

// A host that is not per-monitor aware, as the settings page of another
// program may be: the preview's window is made in its awareness, and the
// thread's own is given back; refused, the preview ends at once, as a
// failure, with no window left.
TEST(PreviewTest, MakesItsWindowInTheHostsDpiAwarenessAndEndsAtOnceWhenRefused) {
  const DPI_AWARENESS_CONTEXT own = GetThreadDpiAwarenessContext();
  for (const bool refuseAll : {false, true}) {
    SCOPED_TRACE(refuseAll ? "every child refused" : "another awareness refused");
    const DPI_AWARENESS_CONTEXT before =
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE);
    g_refusal = {MakeHost(), refuseAll, 0, 0};
    SetThreadDpiAwarenessContext(before);
    ASSERT_NE(g_refusal.host, nullptr);
    ASSERT_FALSE(AreDpiAwarenessContextsEqual(GetWindowDpiAwarenessContext(g_refusal.host), own));
    g_script = {};
    HHOOK hook = SetWindowsHookExW(WH_CBT, &RefuseAsWindowsDoes, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const UINT_PTR look = SetTimer(nullptr, 0, 700, &CloseTheHost);

    const int exitCode = RunIn(g_refusal.host);

    UnhookWindowsHookEx(hook);
    KillTimer(nullptr, look);
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(), own));
    if (refuseAll) {
      EXPECT_EQ(exitCode, 1);
      EXPECT_EQ(g_refusal.refused, 1);
      EXPECT_EQ(g_script.looks, 0) << "the refused preview waited for its host to go";
      EXPECT_EQ(GetWindow(g_refusal.host, GW_CHILD), nullptr);
      DestroyWindow(g_refusal.host);
    } else {
      EXPECT_EQ(exitCode, 0);
      EXPECT_EQ(g_refusal.refused, 0);
      EXPECT_EQ(g_refusal.made, 1);
      EXPECT_TRUE(g_script.hostStood) << "no preview in the host's awareness";
    }
  }
}

}  // namespace
}  // namespace quill::win32
