#pragma once

#include <iterator>

#include "platform/clock.h"

namespace quill::testing {

// Times and the texts the system's formats give for them in three locales:
// the user's time without seconds and the long date. The fake clock answers
// these, and so does the Win32 clock under Wine. Windows writes the
// Japanese long date without the day's name, Wine 8 with it after: a date
// here is what the text starts with.
struct ClockTextCase {
  const char* locale;
  platform::LocalTime time;
  const char* timeText;
  const char* dateText;
};

inline const ClockTextCase kClockTextCases[] = {
    {"en-US", {2027, 1, 4, 1, 15, 7, 42, 0}, "3:07 PM", "Monday, January 4, 2027"},
    {"en-US", {2027, 12, 31, 5, 0, 5, 0, 0}, "12:05 AM", "Friday, December 31, 2027"},
    {"de-DE", {2027, 1, 4, 1, 15, 7, 42, 0}, "15:07", "Montag, 4. Januar 2027"},
    {"de-DE", {2027, 3, 3, 3, 9, 30, 0, 0}, "09:30", "Mittwoch, 3. M\u00e4rz 2027"},
    {"ja-JP", {2027, 1, 4, 1, 15, 7, 42, 0}, "15:07", "2027\u5e741\u67084\u65e5"},
    {"ja-JP", {2027, 3, 3, 3, 0, 5, 0, 0}, "0:05", "2027\u5e743\u67083\u65e5"},
};

}  // namespace quill::testing
