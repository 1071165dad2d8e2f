#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quill::platform {

// A moment of the local calendar, as the system's clock tells it.
struct LocalTime {
  int year = 0;
  int month = 0;      // 1 January .. 12 December
  int day = 0;        // of the month, from 1
  int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int milliseconds = 0;
};

// The system's clock and the user's formats for it.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // The local time now; none when the system cannot tell it.
  virtual std::optional<LocalTime> Now() = 0;
  // A count of milliseconds that only goes forward, whatever the time of day
  // is set to: cheap enough to ask on every frame.
  virtual std::uint64_t Milliseconds() = 0;
  // `time` as the user has the system show it, in UTF-8: the time without
  // seconds (12- or 24-hour as set), and the long date. None when the
  // user's format fails.
  virtual std::optional<std::string> TimeText(const LocalTime& time) = 0;
  virtual std::optional<std::string> DateText(const LocalTime& time) = 0;
};

// A width and height in pixels.
struct ClockSize {
  int width = 0;
  int height = 0;
};

// A window that shows the clock on its water, behind its fish.
class ClockView {
 public:
  virtual ~ClockView() = default;
  // The window's size in pixels: its monitor's, or the preview's.
  virtual ClockSize ClockArea() = 0;
  // The text from now on, the time over the date, in fonts whose letters
  // are that many pixels high; returns the size of the two lines' box (0 x 0
  // when it cannot be drawn). It is hidden until MoveClock places it.
  virtual ClockSize SetClockText(const std::string& time, const std::string& date, int timeHeight,
                                 int dateHeight) = 0;
  // Shows the box with its top-left corner there, in the window's pixels.
  virtual void MoveClock(int left, int top) = 0;
  virtual void HideClock() = 0;
};

}  // namespace quill::platform
