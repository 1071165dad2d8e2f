#pragma once

#include <string>
#include <utility>

#include "platform/clock.h"

namespace quill::win32 {

// The system's clock and the user's formats: GetTimeFormatEx without seconds
// and GetDateFormatEx's long date, in the user's locale or a named one.
class Win32Clock final : public platform::LocalClock {
 public:
  // "" for the user's locale; otherwise a locale name ("de-DE").
  explicit Win32Clock(std::wstring locale = {}) : locale_(std::move(locale)) {}

  std::optional<platform::LocalTime> Now() override;
  std::uint64_t Milliseconds() override;
  std::optional<std::string> TimeText(const platform::LocalTime& time) override;
  std::optional<std::string> DateText(const platform::LocalTime& time) override;

 private:
  const wchar_t* Locale() const { return locale_.empty() ? nullptr : locale_.c_str(); }

  std::wstring locale_;
};

}  // namespace quill::win32
