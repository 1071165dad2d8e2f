#include <gtest/gtest.h>

#include <string>

#include "dialogs/about_layout.h"
#include "dialogs/setup_layout.h"
#include "win32/forms/form_window.h"
#include "win32/win32_screen.h"

namespace quill::win32::forms {
namespace {

// Wine's display runs at 96 dpi, where twips map onto whole pixels.
class SetupLayoutTest : public ::testing::Test {
 protected:
  Win32Screen screen;
  platform::FormHandler inert;
};

TEST_F(SetupLayoutTest, MakesBothDialogsToTheirSizesAndRanges) {
  const struct {
    const platform::FormLayout* layout;
    LONG width, height;
  } sizes[] = {{&dialogs::kSetupLayout, 432, 410}, {&dialogs::kAboutLayout, 314, 250}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::string(size.layout->name));
    FormWindow window(*size.layout, inert, screen, nullptr);
    ASSERT_NE(window.Handle(), nullptr);
    RECT client{};
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
    const LONG_PTR style = GetWindowLongPtrW(window.Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  }

  FormWindow setup(dialogs::kSetupLayout, inert, screen, nullptr);
  const struct {
    const char* bar;
    int min, max;
    RECT rect;  // client pixels: inside its frame
  } bars[] = {{"ScrollNumFish", 0, 5, {82, 164, 185, 182}},
              {"ScrollSpeed", 1, 10, {204, 164, 311, 181}}};
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.bar);
    HWND window = setup.ControlWindow(bar.bar);
    int min = -1, max = -1;
    GetScrollRange(window, SB_CTL, &min, &max);
    EXPECT_EQ(min, bar.min);
    EXPECT_EQ(max, bar.max);
    // One arrow step and one page step of two, and no further than the end.
    setup.SetValue(bar.bar, bar.min);
    SendMessageW(setup.Handle(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(setup.Value(bar.bar), bar.min + 1);
    SendMessageW(setup.Handle(), WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(setup.Value(bar.bar), bar.min + 3);
    SendMessageW(setup.Handle(), WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(window));
    SendMessageW(setup.Handle(), WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(setup.Value(bar.bar), bar.max);

    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, setup.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(EqualRect(&rect, &bar.rect))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
  }
}

// The About box's version line as the window paints it, in each Windows build.
TEST_F(SetupLayoutTest, AboutNamesTheVersionAndTheBuildsWordSize) {
  FormWindow window(dialogs::kAboutLayout, inert, screen, nullptr);
  ASSERT_NE(window.Handle(), nullptr);
  EXPECT_EQ(window.Text("Label9"), sizeof(void*) == 8 ? "Quillmere v2.0 - 64 bit version"
                                                      : "Quillmere v2.0 - 32 bit version");
}

bool Checked(FormWindow& window, const char* option) {
  return SendMessageW(window.ControlWindow(option), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The dialog manager's keys, as the modal loop hands them over: Alt and a
// letter chooses that option, the arrows move the choice within the group
// and Tab leaves it from the chosen one.
TEST_F(SetupLayoutTest, KeysChooseTheMonitorsOptionAsInAnyDialog) {
  FormWindow window(dialogs::kSetupLayout, inert, screen, nullptr);
  ASSERT_NE(window.Handle(), nullptr);
  window.Load();
  window.Show();
  window.SetValue("optEach", 1);
  const auto key = [&](UINT message, WPARAM code) {
    MSG msg{GetFocus(), message, code, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(window.Handle(), &msg));
  };
  key(WM_SYSCHAR, 'w');
  EXPECT_TRUE(Checked(window, "optSpan"));
  EXPECT_FALSE(Checked(window, "optEach"));
  EXPECT_EQ(GetFocus(), window.ControlWindow("optSpan"));
  key(WM_KEYDOWN, VK_DOWN);
  EXPECT_TRUE(Checked(window, "optPrimary"));
  EXPECT_FALSE(Checked(window, "optSpan"));
  EXPECT_EQ(window.Value("optPrimary"), 1);
  // The group wraps around and does not reach the buttons.
  key(WM_KEYDOWN, VK_DOWN);
  EXPECT_TRUE(Checked(window, "optEach"));
  key(WM_KEYDOWN, VK_UP);
  EXPECT_TRUE(Checked(window, "optPrimary"));
  key(WM_SYSCHAR, 's');
  EXPECT_TRUE(Checked(window, "optEach"));
  // Tab from the group goes round to "&EXIT", the first in focus order.
  key(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(GetFocus(), window.ControlWindow("cmdOK"));
  // Tab from "&About", the last before the group, comes to the chosen option, not the first.
  window.SetValue("optSpan", 1);
  EXPECT_FALSE(Checked(window, "optEach"));
  window.SetFocus("Command2");
  key(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(GetFocus(), window.ControlWindow("optSpan"));
  window.Unload();
}

// The title box and the panel each over their black shadow, on the blue window.
TEST_F(SetupLayoutTest, PaintsTheBoxesOverTheirShadows) {
  FormWindow window(dialogs::kSetupLayout, inert, screen, nullptr);
  ASSERT_NE(window.Handle(), nullptr);
  ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(window.Handle());
  constexpr COLORREF kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0), kGrey = RGB(192, 192, 192),
                     kYellow = RGB(255, 255, 0);
  const struct {
    const char* what;
    int x, y;
    COLORREF colour;
  } probes[] = {
      {"window", 5, 5, kBlue},
      {"title box rim", 116, 40, kYellow},
      {"title box", 122, 12, kGrey},
      {"title shadow, right", 324, 50, kBlack},
      {"title shadow, below", 200, 80, kBlack},
      {"panel rim", 40, 300, kBlack},
      {"panel over its shadow", 100, 300, kGrey},
      {"panel shadow, right", 400, 300, kBlack},
      {"left of the panel shadow", 50, 370, kBlue},
      {"frame", 100, 190, kGrey},
      {"monitors' frame", 300, 340, kGrey},
  };
  HDC dc = GetDC(window.Handle());
  for (const auto& probe : probes) {
    EXPECT_EQ(GetPixel(dc, probe.x, probe.y), probe.colour) << probe.what;
  }
  ReleaseDC(window.Handle(), dc);
}

}  // namespace
}  // namespace quill::win32::forms
