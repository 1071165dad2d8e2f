#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "saver/clock_places.h"

namespace quill::testing {

// The system's clock as a test sets it: a local time and a count that move
// on together, and the formats of en-US, de-DE and ja-JP (any other locale's
// fail, as a broken one's would).
class FakeClock final : public platform::LocalClock {
 public:
  std::string locale = "en-US";
  // None: the time cannot be read.
  std::optional<platform::LocalTime> now = platform::LocalTime{2027, 1, 4, 1, 15, 7, 42, 0};
  std::uint64_t milliseconds = 1000;
  int reads = 0;  // calls of Now()

  // Moves the time and the count on by that many milliseconds.
  void Advance(std::uint64_t by);

  std::optional<platform::LocalTime> Now() override;
  std::uint64_t Milliseconds() override { return milliseconds; }
  std::optional<std::string> TimeText(const platform::LocalTime& time) override;
  std::optional<std::string> DateText(const platform::LocalTime& time) override;
};

// A window as the clock sees it: its size, and the text and place it was
// given. Its letters are as wide as 11/20 of their height, its lines 5/4.
struct FakeClockView final : platform::ClockView {
  platform::ClockSize area{1920, 1080};
  std::string time, date;
  bool shown = false;
  saver::ClockBox box;
  std::vector<saver::ClockBox> places;  // every place it was shown at, in order

  platform::ClockSize ClockArea() override { return area; }
  platform::ClockSize SetClockText(const std::string& t, const std::string& d, int timeHeight,
                                   int dateHeight) override {
    time = t;
    date = d;
    shown = false;
    box.width = static_cast<int>(std::max(t.size() * timeHeight, d.size() * dateHeight) * 11 / 20);
    box.height = (timeHeight + dateHeight) * 5 / 4;
    return {box.width, box.height};
  }
  void MoveClock(int left, int top) override {
    box.left = left;
    box.top = top;
    shown = true;
    places.push_back(box);
  }
  void HideClock() override { shown = false; }
};

}  // namespace quill::testing
