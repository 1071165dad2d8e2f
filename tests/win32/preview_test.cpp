#include "program/win32_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "saver/clock_random.h"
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

}  // namespace
}  // namespace quill::win32
