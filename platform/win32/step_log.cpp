#include "platform/win32/step_log.h"

#include <windows.h>

#include <vector>

namespace quill::platform::steplog {

namespace {

LONGLONG Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// The counter has no tie to the process's start, so one reading is paired
// with the system clock while the program starts up.
struct Origin {
  LONGLONG counter = Counter();
  LONGLONG frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
  }();
  LONGLONG sinceStartMicroseconds = [] {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto value = [](const FILETIME& time) {
      return static_cast<LONGLONG>(
          ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
    };
    return (value(now) - value(created)) / 10;
  }();

  LONGLONG Microseconds(LONGLONG at) const {
    const LONGLONG elapsed = at - counter;
    return sinceStartMicroseconds + elapsed / frequency * 1'000'000 +
           elapsed % frequency * 1'000'000 / frequency;
  }
};

const Origin g_origin;
std::vector<LONGLONG> g_ticks;
LONGLONG g_firstPaint = -1;

}  // namespace

void RecordTick() { g_ticks.push_back(Counter()); }

void RecordFirstPaint() {
  if (g_firstPaint < 0) g_firstPaint = Counter();
}

void Write(const std::string& directory) {
  std::string text = std::to_string(g_firstPaint < 0 ? -1 : g_origin.Microseconds(g_firstPaint));
  text += '\n';
  for (const LONGLONG tick : g_ticks) text += std::to_string(g_origin.Microseconds(tick)) + '\n';

  const std::string path = directory + "\\steps.log";
  std::wstring widePath(path.size(), L'\0');
  widePath.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), widePath.data(),
                          static_cast<int>(widePath.size()))));
  HANDLE file = CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace quill::platform::steplog
