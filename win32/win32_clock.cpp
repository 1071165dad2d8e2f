#include "win32/win32_clock.h"

#include <array>

#include "win32/wide_text.h"
#include "win32/windows_api.h"

namespace quill::win32 {

namespace {

// Room for any format's text: the longest long dates are about 40 characters.
constexpr int kTextCapacity = 128;

std::optional<SYSTEMTIME> ToSystemTime(const platform::LocalTime& time) {
  const auto fits = [](int value) { return value >= 0 && value <= 0xFFFF; };
  if (!fits(time.year) || !fits(time.month) || !fits(time.day) || !fits(time.dayOfWeek) ||
      !fits(time.hour) || !fits(time.minute) || !fits(time.second) || !fits(time.milliseconds)) {
    return std::nullopt;
  }
  SYSTEMTIME system{};
  system.wYear = static_cast<WORD>(time.year);
  system.wMonth = static_cast<WORD>(time.month);
  system.wDay = static_cast<WORD>(time.day);
  system.wDayOfWeek = static_cast<WORD>(time.dayOfWeek);
  system.wHour = static_cast<WORD>(time.hour);
  system.wMinute = static_cast<WORD>(time.minute);
  system.wSecond = static_cast<WORD>(time.second);
  system.wMilliseconds = static_cast<WORD>(time.milliseconds);
  return system;
}

// The text a format call left, or none when it failed or left nothing.
std::optional<std::string> Written(int length, const std::array<wchar_t, kTextCapacity>& text) {
  if (length <= 1) return std::nullopt;
  return Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(length - 1)), CP_UTF8);
}

}  // namespace

std::optional<platform::LocalTime> Win32Clock::Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // A clock that says nothing sensible says nothing.
  if (now.wMonth < 1 || now.wMonth > 12 || now.wDay < 1 || now.wDay > 31 || now.wHour > 23 ||
      now.wMinute > 59) {
    return std::nullopt;
  }
  return platform::LocalTime{now.wYear, now.wMonth,  now.wDay,    now.wDayOfWeek,
                             now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::uint64_t Win32Clock::Milliseconds() { return GetTickCount64(); }

std::optional<std::string> Win32Clock::TimeText(const platform::LocalTime& time) {
  const std::optional<SYSTEMTIME> system = ToSystemTime(time);
  if (!system) return std::nullopt;
  std::array<wchar_t, kTextCapacity> text{};
  return Written(
      GetTimeFormatEx(Locale(), TIME_NOSECONDS, &*system, nullptr, text.data(), kTextCapacity),
      text);
}

std::optional<std::string> Win32Clock::DateText(const platform::LocalTime& time) {
  const std::optional<SYSTEMTIME> system = ToSystemTime(time);
  if (!system) return std::nullopt;
  std::array<wchar_t, kTextCapacity> text{};
  return Written(GetDateFormatEx(Locale(), DATE_LONGDATE, &*system, nullptr, text.data(),
                                 kTextCapacity, nullptr),
                 text);
}

}  // namespace quill::win32
