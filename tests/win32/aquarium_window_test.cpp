#include "program/win32_aquarium_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "saver/clock_random.h"
#include "saver/window_place.h"
#include "scratch_folder.h"
#include "win32/private_profile.h"
#include "win32/top_down_dib.h"
#include "win32/windows_api.h"

namespace quill::win32 {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

// The steps of a case, one a look of a thread timer while the window runs.
std::vector<std::function<void()>> g_steps;

void CALLBACK NextStep(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_steps.empty()) {
    KillTimer(nullptr, id);
    return;
  }
  const std::function<void()> step = g_steps.front();
  g_steps.erase(g_steps.begin());
  step();
}

// Found while it is top-level, and kept: a child is no longer found so.
HWND g_aquarium = nullptr;
HWND Aquarium() {
  if (g_aquarium == nullptr || IsWindow(g_aquarium) == FALSE) {
    g_aquarium = FindWindowW(L"QuillmereAquarium", nullptr);
  }
  return g_aquarium;
}
HWND Water() { return FindWindowExW(Aquarium(), nullptr, L"QuillmereSaverWindow", nullptr); }

// The water's pixels that are not water: its fish.
std::size_t FishPixels(HWND water) {
  RECT client{};
  GetClientRect(water, &client);
  HBITMAP bitmap = CreateTopDownDib(client.right, client.bottom);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SendMessageW(water, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  std::size_t fish = 0;
  for (int y = 0; y < client.bottom; y += 2) {
    for (int x = 0; x < client.right; x += 2) fish += GetPixel(dc, x, y) != kBlue;
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return fish;
}

bool WaterFillsTheClientArea() {
  RECT client{};
  RECT water{};
  GetClientRect(Aquarium(), &client);
  GetClientRect(Water(), &water);
  return EqualRect(&client, &water) != FALSE;
}

class AquariumWindowTest : public ::testing::Test {
 protected:
  AquariumWindowTest() {
    settings.IniFile = scratch.File("corvelss.ini");
    settings.NumFish = 2;
    settings.FishSpeed = 1;
  }
  int Run() {
    g_aquarium = nullptr;
    SetTimer(nullptr, 0, 400, &NextStep);
    return program::RunAquariumWindow(random, profile, settings, SW_SHOWNORMAL);
  }

  quill::testing::ScratchFolder scratch;
  settings::Settings settings;
  saver::ClockRandom random;
  PrivateProfile profile;
};

// Wine moves no window between monitors of another DPI: the message is sent
// as the system would, with its suggested rectangle.
TEST_F(AquariumWindowTest, HasItsIconsTakesThePlaceANewDpiSuggestsAndKeepsItWhenClosed) {
  const RECT suggested{100, 80, 100 + 1224, 80 + 958};
  RECT taken{};
  bool filled = false;
  bool icons = false;
  std::size_t fish = 0;
  g_steps = {
      [&] {
        // Asked from another program, Wine answers no icon at all.
        icons = SendMessageW(Aquarium(), WM_GETICON, ICON_BIG, 0) != 0 &&
                SendMessageW(Aquarium(), WM_GETICON, ICON_SMALL, 0) != 0;
        SendMessageW(Aquarium(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
      },
      [&] {
        GetWindowRect(Aquarium(), &taken);
        filled = WaterFillsTheClientArea();
        fish = FishPixels(Water());
        PostMessageW(Aquarium(), WM_CLOSE, 0, 0);
      },
  };
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(icons);
  EXPECT_TRUE(EqualRect(&taken, &suggested));
  EXPECT_TRUE(filled);
  EXPECT_GT(fish, 100u);  // laid out anew and drawn
  EXPECT_EQ(saver::KeptWindowPlace(profile, settings), "100,80,1324,1038");
}

// Wine draws a child of another program's window nowhere: here the host is
// this program's own, so the pixels can be looked at.
TEST_F(AquariumWindowTest, AsAChildOfAHostItFillsItShowsItsFishAndEndsWithIt) {
  HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500,
                              300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  bool filled = false;
  std::size_t fish = 0;
  g_steps = {
      [&] {
        const LONG_PTR style = GetWindowLongPtrW(Aquarium(), GWL_STYLE);
        SetWindowLongPtrW(Aquarium(), GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_CHILD);
        SetParent(Aquarium(), host);
      },
      [&] {
        RECT window{};
        GetWindowRect(Aquarium(), &window);
        filled = window.left == 0 && window.top == 0 && window.right == 500 &&
                 window.bottom == 300 && WaterFillsTheClientArea();
        fish = FishPixels(Water());
        DestroyWindow(host);
      },
  };
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(filled);
  EXPECT_GT(fish, 20u);
  // A wallpaper's place is its host's: nothing is kept.
  EXPECT_EQ(saver::KeptWindowPlace(profile, settings), "");
}

}  // namespace
}  // namespace quill::win32
