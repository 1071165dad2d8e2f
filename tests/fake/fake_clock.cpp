/*
 * Stands in for the system clock with a time that a test sets and moves. Advance adds to the
 * millisecond count and, if a time is set, carries the same amount through the time of day into
 * the date, by way of a day number and back. TimeText and DateText check the time they are given,
 * then pick a format by `locale`; a field out of range or another locale yields no text.
 */
#include "fake/fake_clock.h"

#include <array>
#include <cstdio>

namespace quill::testing {

namespace {

constexpr std::array<const char*, 7> kEnglishDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kEnglishMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kGermanDays{"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                 "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<const char*, 12> kGermanMonths{
    "Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Days since 1970-01-01 of a date of the Gregorian calendar, and back.
long long DaysFromCivil(int year, int month, int day) {
  // Years run from March here, so a leap day comes last in its year; January and February count
  // with the year before.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too, which keeps yearOfEra within 0 to 399.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = static_cast<int>(year - era * 400);
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01: era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, so 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(long long days, platform::LocalTime& time) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const int dayOfEra = static_cast<int>(days - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 does not reach the next year
  // too early.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int shifted = (5 * dayOfYear + 2) / 153;
  time.day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  time.month = shifted < 10 ? shifted + 3 : shifted - 9;
  time.year = static_cast<int>(yearOfEra + era * 400) + (time.month <= 2 ? 1 : 0);
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
  std::array<char, 128> text{};
  std::snprintf(text.data(), text.size(), format, args...);
  return text.data();
}

// Keeps dayOfWeek and month - 1 inside the name tables that DateText indexes.
bool Valid(const platform::LocalTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.dayOfWeek >= 0 &&
         t.dayOfWeek <= 6 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59;
}

}  // namespace

void FakeClock::Advance(std::uint64_t by) {
  milliseconds += by;
  // With no time to read, only the count moves on.
  if (!now) return;
  platform::LocalTime& t = *now;
  long long total = ((static_cast<long long>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
                    t.milliseconds + static_cast<long long>(by);
  // From 23:59:59.500, 600 more make a total of 86400100: one day is carried and 100 remain,
  // giving 00:00:00.100 on the next day.
  long long days = DaysFromCivil(t.year, t.month, t.day) + total / 86400000;
  total %= 86400000;
  t.milliseconds = static_cast<int>(total % 1000);
  t.second = static_cast<int>(total / 1000 % 60);
  t.minute = static_cast<int>(total / 60000 % 60);
  t.hour = static_cast<int>(total / 3600000);
  CivilFromDays(days, t);
  // Worked out from the date, whatever weekday was set before. The 11 is Thursday's 4 plus 7,
  // which keeps the sum positive for days before 1970.
  t.dayOfWeek = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
}

std::optional<platform::LocalTime> FakeClock::Now() {
  ++reads;
  return now;
}

std::optional<std::string> FakeClock::TimeText(const platform::LocalTime& t) {
  if (!Valid(t)) return std::nullopt;
  if (locale == "en-US") {
    // Hours 0 and 12 both read 12; 15 reads 3.
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return Format("%d:%02d %s", hour, t.minute, t.hour < 12 ? "AM" : "PM");
  }
  if (locale == "de-DE") return Format("%02d:%02d", t.hour, t.minute);
  if (locale == "ja-JP") return Format("%d:%02d", t.hour, t.minute);
  return std::nullopt;
}

std::optional<std::string> FakeClock::DateText(const platform::LocalTime& t) {
  if (!Valid(t)) return std::nullopt;
  if (locale == "en-US") {
    return Format("%s, %s %d, %d", kEnglishDays[t.dayOfWeek], kEnglishMonths[t.month - 1], t.day,
                  t.year);
  }
  if (locale == "de-DE") {
    return Format("%s, %d. %s %d", kGermanDays[t.dayOfWeek], t.day, kGermanMonths[t.month - 1],
                  t.year);
  }
  if (locale == "ja-JP") return Format("%d\u5e74%d\u6708%d\u65e5", t.year, t.month, t.day);
  return std::nullopt;
}

}  // namespace quill::testing
