/*
 * Checks the clock's text and the pixels it leaves in the saver window. Win32Clock is asked for
 * its strings directly; the window tests instead drive a ClockFace from a fake clock, let the
 * window print itself into a bitmap and measure whatever is not the water's blue. The fixture
 * hands the window to the face as a view, so a test moves the fake clock, calls OnTick and then
 * takes a Picture, in that order. A Picture holds the pixels of its own moment, so an earlier one
 * can be compared with a later one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clock_text_cases.h"
#include "fake/fake_clock.h"
#include "fake/fake_platform.h"
#include "fixed_screen.h"
#include "saver/clock_face.h"
#include "win32/top_down_dib.h"
#include "win32/wide_text.h"
#include "win32/win32_clock.h"
#include "win32/win32_saver_window.h"

namespace quill::win32 {
namespace {

// A COLORREF keeps red in its low byte, so RGB(0, 0, 255) is 0xFF0000, while a 32-bit DIB pixel
// keeps blue there. These two are for comparing with pixels, not for passing to GDI.
constexpr std::uint32_t kBlue = 0x0000FFu;  // as a top-down DIB holds RGB(0, 0, 255)
constexpr std::uint32_t kWhite = 0xFFFFFFu;

TEST(Win32ClockTest, FormatsAsTheFakeDoesInEachLocale) {
  for (const testing::ClockTextCase& c : testing::kClockTextCases) {
    SCOPED_TRACE(c.locale + std::string(" ") + c.timeText);
    Win32Clock clock(*ToWide(c.locale, CP_UTF8));
    EXPECT_EQ(clock.TimeText(c.time), c.timeText);
    const std::optional<std::string> date = clock.DateText(c.time);
    ASSERT_TRUE(date.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the date may go on after the expected text.
    EXPECT_EQ(date->rfind(c.dateText, 0), 0u) << *date;
  }
}

TEST(Win32ClockTest, ALocaleWhoseFormatsFailOrATimeOutOfRangeGivesNoText) {
  Win32Clock unknown(L"xx-YY");
  EXPECT_EQ(unknown.TimeText(testing::kClockTextCases[0].time), std::nullopt);
  EXPECT_EQ(unknown.DateText(testing::kClockTextCases[0].time), std::nullopt);
  Win32Clock user;
  // Hour 25 on a real day must fail the time, and below it day 40 with a real hour must fail the
  // date.
  EXPECT_EQ(user.TimeText({2027, 1, 1, 5, 25, 0, 0, 0}), std::nullopt);
  EXPECT_EQ(user.DateText({2027, 1, 40, 5, 10, 0, 0, 0}), std::nullopt);
  EXPECT_TRUE(user.Now().has_value());
}

// The window's pixels as it prints them.
class Picture {
 public:
  Picture(HWND window, int width, int height) : width_(width), height_(height) {
    void* bits = nullptr;
    bitmap_ = CreateTopDownDib(width, height, &bits);
    bits_ = static_cast<const std::uint32_t*>(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap_);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may still hold the drawing in its batch; the flush brings it into the bitmap's memory,
    // which At reads directly.
    GdiFlush();
    // A bitmap cannot be deleted while a DC has it selected, so it is taken out here, long before
    // the destructor deletes it.
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  ~Picture() { DeleteObject(bitmap_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Rows run from the top with no padding, so in a picture 1280 wide (3, 2) is element 2563. The
  // mask drops the fourth byte, which holds no colour. Nothing checks the range: x and y must lie
  // inside the picture.
  std::uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFFu; }
  // Of the pixels in `area` that are not the water: how many, the white
  // ones, and the box around them (empty for none).
  struct Ink {
    int count = 0;
    int white = 0;
    RECT box{};
  };
  Ink InkIn(const RECT& area) const {
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const std::uint32_t pixel = At(x, y);
        if (pixel == kBlue) continue;
        ++ink.count;
        if (pixel == kWhite) ++ink.white;
        const RECT dot{x, y, x + 1, y + 1};
        // UnionRect ignores an empty rectangle, so the first dot replaces the zero box instead of
        // stretching it from the corner. Dots at (5, 7) and (9, 8) give (5, 7)-(10, 9), right and
        // bottom being exclusive.
        UnionRect(&ink.box, &ink.box, &dot);
      }
    }
    return ink;
  }
  RECT All() const { return {0, 0, width_, height_}; }

 private:
  int width_, height_;
  HBITMAP bitmap_;
  const std::uint32_t* bits_ = nullptr;
};

class SaverWindowClockTest : public ::testing::Test {
 protected:
  SaverWindowClockTest() {
    random.randoms.assign(200, 0.37);
    face.SetViews({&window});
  }
  HWND Hwnd() { return reinterpret_cast<HWND>(window.Handle()); }
  platform::ClockSize Area() { return window.ClockArea(); }

  // The order matters: members are made from the top down and destroyed from the bottom up, so the
  // screen outlives the window, and the face goes before the window, clock and random source it
  // was given.
  FixedScreen screen{15};
  Win32SaverWindow window{screen, PrimaryArea()};
  testing::FakeClock clock;
  testing::FakePlatform random;
  saver::ClockFace face{clock, random};
};

// White antialiased text, the time's letters about a twelfth of the height,
// in the middle two thirds; a minute later elsewhere, with nothing left
// where it was.
TEST_F(SaverWindowClockTest, ShowsWhiteSmoothTextInTheMiddleAndMovesEachMinute) {
  ASSERT_NE(Hwnd(), nullptr);
  const platform::ClockSize area = Area();
  face.OnTick();
  const Picture first(Hwnd(), area.width, area.height);
  const Picture::Ink ink = first.InkIn(first.All());
  ASSERT_GT(ink.count, 0);
  EXPECT_GT(ink.white, 0);
  EXPECT_GT(ink.count - ink.white, 0) << "no smoothed edge";
  // For an area of 1280 x 1024 this is (213, 170)-(1067, 854).
  const RECT middle{area.width / 6, area.height / 6, area.width - area.width / 6,
                    area.height - area.height / 6};
  RECT inside{};
  IntersectRect(&inside, &ink.box, &middle);
  // The intersection equals the ink's box only when that box lies wholly inside the middle.
  EXPECT_TRUE(EqualRect(&inside, &ink.box));
  // Two lines: more than the time's letters, less than three times them.
  const LONG tall = ink.box.bottom - ink.box.top;
  // At a height of 1024 the two lines together must be taller than 85 pixels and lower than 256.
  EXPECT_GT(tall, area.height / 12);
  EXPECT_LT(tall, area.height / 4);

  clock.Advance(60000);
  face.OnTick();
  const Picture second(Hwnd(), area.width, area.height);
  const Picture::Ink moved = second.InkIn(second.All());
  EXPECT_GT(moved.white, 0);
  EXPECT_FALSE(EqualRect(&moved.box, &ink.box));
  RECT both{};
  EXPECT_FALSE(IntersectRect(&both, &ink.box, &moved.box));
  // The two boxes were just shown not to overlap, so ink found here could only be left over from
  // the first minute.
  EXPECT_EQ(second.InkIn(ink.box).count, 0) << "the old text stayed";
}

// A fish swims in front of the text, which shows through its water; once
// it has gone, the text is as it was.
TEST_F(SaverWindowClockTest, AFishPassesInFrontAndLeavesTheTextWhole) {
  ASSERT_NE(Hwnd(), nullptr);
  const platform::ClockSize area = Area();
  face.OnTick();
  const Picture before(Hwnd(), area.width, area.height);
  const RECT text = before.InkIn(before.All()).box;

  window.SetPicture(0, 2, 0);
  // Images are placed in twips, 15 to the pixel on this screen: a text box starting at pixel 300
  // puts the fish at 4500.
  window.MoveImage(0, text.left * 15, text.top * 15);
  window.ShowImage(0);
  const Picture passing(Hwnd(), area.width, area.height);
  const Picture::Ink over = passing.InkIn(text);
  EXPECT_GT(over.count - over.white, 0) << "no fish in front";
  EXPECT_GT(over.white, 0) << "the text does not show through the fish's water";

  // The fish stays shown, only up in the corner, so the comparison keeps to the text's own box.
  window.MoveImage(0, 0, 0);
  const Picture after(Hwnd(), area.width, area.height);
  for (LONG y = text.top; y < text.bottom; ++y) {
    for (LONG x = text.left; x < text.right; ++x) {
      ASSERT_EQ(after.At(x, y), before.At(x, y)) << "at " << x << "," << y;
    }
  }
}

TEST_F(SaverWindowClockTest, HiddenWhenTheTimeCannotBeReadAndOnADarkWindow) {
  ASSERT_NE(Hwnd(), nullptr);
  const platform::ClockSize area = Area();
  face.OnTick();
  // The tick before this one had a time to show, so an empty picture now means that text was taken
  // down.
  clock.now.reset();
  clock.Advance(60000);
  face.OnTick();
  const Picture unread(Hwnd(), area.width, area.height);
  EXPECT_EQ(unread.InkIn(unread.All()).count, 0);

  clock.now = platform::LocalTime{2027, 1, 4, 1, 15, 9, 0, 0};
  clock.Advance(1000);
  face.OnTick();
  // The time can be read again and the face has ticked, so white missing from the next picture is
  // due to the dark window alone.
  window.SetDark(true);
  const Picture dark(Hwnd(), area.width, area.height);
  // Only white is counted, since Ink also counts a background that is not blue.
  EXPECT_EQ(dark.InkIn(dark.All()).white, 0);
}

}  // namespace
}  // namespace quill::win32
