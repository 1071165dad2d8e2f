#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/about_layout.h"
#include "dialogs/password_layouts.h"
#include "dialogs/setup_layout.h"
#include "win32/forms/form_text.h"
#include "win32/forms/form_window.h"
#include "win32/rect_relations.h"

namespace quill::win32::forms {
namespace {

using platform::ControlKind;

// A display at the given DPI, as the system reports it to the forms.
class DpiScreen final : public platform::Screen {
 public:
  explicit DpiScreen(int dpi) : twipsPerPixel_(platform::kTwipsPerInch / dpi) {}
  double WidthTwips() override { return GetSystemMetrics(SM_CXSCREEN) * twipsPerPixel_; }
  double HeightTwips() override { return GetSystemMetrics(SM_CYSCREEN) * twipsPerPixel_; }
  double TwipsPerPixelX() override { return twipsPerPixel_; }
  double TwipsPerPixelY() override { return twipsPerPixel_; }

 private:
  double twipsPerPixel_;
};

const platform::FormLayout* const kForms[] = {&dialogs::kEnterPassLayout, &dialogs::kErrorLayout,
                                              &dialogs::kPasswordLayout, &dialogs::kSetupLayout,
                                              &dialogs::kAboutLayout};
constexpr int kDpis[] = {96, 144, 192};

std::string Show(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
  return out.str();
}

// Where a control really is: its child window's rectangle, or the painted one.
RECT PlaceOf(FormWindow& window, std::string_view control) {
  RECT rect = window.ControlRect(control);
  if (HWND child = window.ControlWindow(control)) {
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

// Where a label's text lies as it is painted: on one line, or broken at the
// label's width; at the top, to the side the label aligns it to.
RECT InkOf(FormWindow& window, const platform::Control& label) {
  const RECT rect = window.ControlRect(label.name);
  HDC dc = GetDC(window.Handle());
  const HGDIOBJ previous = SelectObject(dc, window.ControlFont(label.name));
  const std::wstring text = Widen(window.Text(label.name));
  RECT box{0, 0, rect.right - rect.left, 0};
  DrawTextW(dc, text.c_str(), -1, &box,
            DT_CALCRECT | DT_NOPREFIX | (label.wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, previous);
  ReleaseDC(window.Handle(), dc);
  LONG left = rect.left;
  if (label.alignment == platform::Alignment::Right) left = rect.right - box.right;
  if (label.alignment == platform::Alignment::Center) {
    left = rect.left + (rect.right - rect.left - box.right) / 2;
  }
  return {left, rect.top, left + box.right, rect.top + box.bottom};
}

// Where a control inside a frame may lie: below the caption, inside the line.
RECT InsideOf(FormWindow& window, const platform::Control& frame) {
  RECT inside = window.ControlRect(frame.name);
  HDC dc = GetDC(window.Handle());
  const HGDIOBJ previous = SelectObject(dc, window.ControlFont(frame.name));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window.Handle(), dc);
  inside.top += metrics.tmHeight;
  InflateRect(&inside, -1, -1);
  return inside;
}

// Every label's text lies inside its rectangle, which lies inside the window
// (or its frame), and clear of every other control and of the other labels'
// texts; a shape may lie behind it whole.
void ExpectLabelsFit(FormWindow& window, const platform::FormLayout& layout) {
  RECT client{};
  GetClientRect(window.Handle(), &client);
  for (const platform::Control& label : layout) {
    if (label.kind != platform::ControlKind::Label) continue;
    SCOPED_TRACE(std::string(label.name));
    const RECT rect = window.ControlRect(label.name);
    const RECT ink = InkOf(window, label);
    EXPECT_TRUE(Contains(rect, ink)) << "text " << Show(ink) << " in " << Show(rect);

    const platform::Control* frame = platform::FindControl(layout, label.parent);
    const RECT room = frame != nullptr ? InsideOf(window, *frame) : client;
    EXPECT_TRUE(Contains(room, rect)) << Show(rect) << " outside " << Show(room);

    for (const platform::Control& other : layout) {
      if (&other == &label || &other == frame || other.kind == platform::ControlKind::Timer) {
        continue;
      }
      const RECT place = other.kind == platform::ControlKind::Label ? InkOf(window, other)
                                                                    : PlaceOf(window, other.name);
      const bool behind = other.kind == platform::ControlKind::Shape && Contains(place, ink);
      EXPECT_TRUE(behind || !Meets(place, ink))
          << "text " << Show(ink) << " meets " << other.name << " at " << Show(place);
    }
  }
}

// Every check box and option button holds its mark and its text: the mark
// at the window's scale, the text in its font, mnemonic marks aside; it lies
// inside its frame's line, clear of every other windowed control.
void ExpectButtonsFit(FormWindow& window, const platform::FormLayout& layout, int dpi) {
  for (const platform::Control& button : layout) {
    if (button.kind != ControlKind::CheckBox && button.kind != ControlKind::OptionButton) continue;
    SCOPED_TRACE(std::string(button.name));
    const RECT place = PlaceOf(window, button.name);
    std::wstring text = Widen(button.text);
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    HDC dc = GetDC(window.Handle());
    const HGDIOBJ previous = SelectObject(dc, window.ControlFont(button.name));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window.Handle(), dc);
    // The system's mark is 13 pixels at 96 dpi, with a gap of 3 before the text.
    const LONG needed = MulDiv(16, dpi, 96) + extent.cx;
    EXPECT_LE(needed, place.right - place.left) << Show(place);
    EXPECT_LE(extent.cy, place.bottom - place.top) << Show(place);
    if (const platform::Control* frame = platform::FindControl(layout, button.parent)) {
      RECT inside = window.ControlRect(frame->name);
      InflateRect(&inside, -1, -1);
      EXPECT_TRUE(Contains(inside, place)) << Show(place);
    }
    for (const platform::Control& other : layout) {
      if (&other == &button || window.ControlWindow(platform::ControlName(other)) == nullptr) {
        continue;
      }
      EXPECT_FALSE(Meets(PlaceOf(window, platform::ControlName(other)), place)) << other.name;
    }
  }
}

class DialogFitTest
    : public ::testing::TestWithParam<std::tuple<const platform::FormLayout*, int>> {
 protected:
  const platform::FormLayout& Layout() const { return *std::get<0>(GetParam()); }
  int Dpi() const { return std::get<1>(GetParam()); }

  platform::FormHandler inert;
};

TEST_P(DialogFitTest, EveryLabelHoldsItsTextClearOfTheOtherControls) {
  DpiScreen screen(Dpi());
  FormWindow window(Layout(), inert, screen, nullptr);
  ASSERT_NE(window.Handle(), nullptr);
  ExpectLabelsFit(window, Layout());
}

TEST_P(DialogFitTest, EveryCheckBoxAndOptionButtonHoldsItsText) {
  DpiScreen screen(Dpi());
  FormWindow window(Layout(), inert, screen, nullptr);
  ASSERT_NE(window.Handle(), nullptr);
  ExpectButtonsFit(window, Layout(), Dpi());
}

HFONT WindowFont(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// 0 for no font: a scroll bar keeps none.
LONG FontHeight(HFONT font) {
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  return description.lfHeight;
}

// Moved to a monitor of another DPI, the window takes the rectangle the
// system suggests and lays itself out as one made at that DPI.
TEST_P(DialogFitTest, MovedToAMonitorOfThatDpiLaysOutAsIfMadeThere) {
  DpiScreen before(Dpi() == 96 ? 192 : 96);
  DpiScreen after(Dpi());
  FormWindow moved(Layout(), inert, before, nullptr);
  FormWindow made(Layout(), inert, after, nullptr);
  ASSERT_NE(moved.Handle(), nullptr);
  ASSERT_NE(made.Handle(), nullptr);
  RECT suggested{};
  GetWindowRect(made.Handle(), &suggested);
  OffsetRect(&suggested, 40 - suggested.left, 30 - suggested.top);

  SendMessageW(moved.Handle(), WM_DPICHANGED, MAKEWPARAM(Dpi(), Dpi()),
               reinterpret_cast<LPARAM>(&suggested));

  RECT outer{};
  GetWindowRect(moved.Handle(), &outer);
  EXPECT_TRUE(EqualRect(&outer, &suggested)) << Show(outer);
  for (const platform::Control& control : Layout()) {
    if (control.kind == platform::ControlKind::Timer) continue;
    const std::string name = platform::ControlName(control);
    SCOPED_TRACE(name);
    const RECT place = PlaceOf(moved, name);
    const RECT expected = PlaceOf(made, name);
    EXPECT_TRUE(EqualRect(&place, &expected)) << Show(place) << " against " << Show(expected);
    if (HWND child = moved.ControlWindow(name)) {
      EXPECT_EQ(FontHeight(WindowFont(child)), FontHeight(WindowFont(made.ControlWindow(name))));
    } else if (control.kind == platform::ControlKind::Label) {
      EXPECT_EQ(FontHeight(moved.ControlFont(name)), FontHeight(made.ControlFont(name)));
    }
  }
  ExpectLabelsFit(moved, Layout());
}

using SetupCentringTest = ::testing::TestWithParam<int>;

// The title's box, its text and the copyright line sit on the middle of the
// window, however wide the panel grew: the two sides' gaps differ by the
// half pixels of rounding at most.
TEST_P(SetupCentringTest, TheTitleAndTheCopyrightLineAreCentredOnTheWindow) {
  DpiScreen screen(GetParam());
  platform::FormHandler inert;
  FormWindow window(dialogs::kSetupLayout, inert, screen, nullptr);
  ASSERT_NE(window.Handle(), nullptr);
  RECT client{};
  GetClientRect(window.Handle(), &client);
  const struct {
    const char* what;
    RECT place;
  } items[] = {
      {"title box", PlaceOf(window, "Shape2")},
      {"title", InkOf(window, *platform::FindControl(dialogs::kSetupLayout, "Label1"))},
      {"copyright line", InkOf(window, *platform::FindControl(dialogs::kSetupLayout, "Label4"))},
  };
  for (const auto& item : items) {
    const LONG left = item.place.left - client.left;
    const LONG right = client.right - item.place.right;
    EXPECT_LE(std::abs(left - right), 2)
        << item.what << " at " << Show(item.place) << " in " << Show(client);
  }
}

INSTANTIATE_TEST_SUITE_P(Dpis, SetupCentringTest, ::testing::ValuesIn(kDpis));

// The width of an icon's picture, as the system holds it; 0 for no icon.
LONG IconWidth(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || GetIconInfo(icon, &info) == FALSE) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

HICON WindowIcon(HWND window, WPARAM which) {
  return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

// Title-bar icons and the warning picture at the size asked, at the DPI the
// window is laid out at; each window's own, gone with it.
TEST_P(DialogFitTest, IconsAndPicturesAreOfTheWindowsScaleAndGoWithIt) {
  if (Layout().icon == platform::Picture::None) return;
  const auto expectSizes = [&](FormWindow& window, int dpi) {
    EXPECT_EQ(IconWidth(WindowIcon(window.Handle(), ICON_SMALL)), MulDiv(16, dpi, 96));
    EXPECT_EQ(IconWidth(WindowIcon(window.Handle(), ICON_BIG)), MulDiv(32, dpi, 96));
    for (const platform::Control& control : Layout()) {
      if (control.kind != ControlKind::Image) continue;
      EXPECT_EQ(IconWidth(window.ControlPicture(control.name)), MulDiv(32, dpi, 96))
          << control.name;
    }
  };
  std::vector<HICON> icons;
  {
    DpiScreen screen(Dpi());
    FormWindow window(Layout(), inert, screen, nullptr);
    ASSERT_NE(window.Handle(), nullptr);
    {
      SCOPED_TRACE("made there");
      expectSizes(window, Dpi());
    }
    const int other = Dpi() == 96 ? 192 : 96;
    RECT suggested{};
    GetWindowRect(window.Handle(), &suggested);
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    {
      SCOPED_TRACE("moved to a monitor of another DPI");
      expectSizes(window, other);
    }
    icons = {WindowIcon(window.Handle(), ICON_SMALL), WindowIcon(window.Handle(), ICON_BIG)};
  }
  for (HICON icon : icons) EXPECT_EQ(IconWidth(icon), 0) << "an icon outlived its window";
}

INSTANTIATE_TEST_SUITE_P(Forms, DialogFitTest,
                         ::testing::Combine(::testing::ValuesIn(kForms),
                                            ::testing::ValuesIn(kDpis)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param)->name) + "_" +
                                  std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace quill::win32::forms
