#include "win32/step_log.h"

#include <windows.h>

#include <vector>

#include "win32/step_clock.h"

namespace quill::win32::steplog {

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

// The times of the first ten minutes of steps, enough for any benchmark run.
// Allocated and touched at start, so a long soak sees no growth from the log.
constexpr std::size_t kKeptTicks = 24'000;

struct Ticks {
  std::vector<LONGLONG> times = std::vector<LONGLONG>(kKeptTicks);
  std::size_t count = 0;
};

stepclock::Shared* OpenStepClock() {
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(stepclock::Shared), stepclock::kMappingName);
  if (mapping == nullptr) return nullptr;
  // Kept open for the process's life: the helper reads it while the saver runs.
  return static_cast<stepclock::Shared*>(
      MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(stepclock::Shared)));
}

const Origin g_origin;
Ticks g_ticks;
LONGLONG g_firstPaint = -1;
stepclock::Shared* const g_clock = OpenStepClock();

}  // namespace

void RecordTick() {
  const LONGLONG now = Counter();
  if (g_ticks.count < g_ticks.times.size()) g_ticks.times[g_ticks.count++] = now;
  if (g_clock == nullptr) return;
  if (g_clock->steps > 0) {
    const LONGLONG gap = now - g_clock->lastStepCounter;
    if (gap > g_clock->longestGap) InterlockedExchange64(&g_clock->longestGap, gap);
  }
  g_clock->lastStepCounter = now;
  InterlockedIncrement64(&g_clock->steps);
}

void RecordFirstPaint() {
  if (g_firstPaint < 0) g_firstPaint = Counter();
}

void Write(const std::string& directory) {
  std::string text = std::to_string(g_firstPaint < 0 ? -1 : g_origin.Microseconds(g_firstPaint));
  text += '\n';
  for (std::size_t i = 0; i < g_ticks.count; ++i) {
    text += std::to_string(g_origin.Microseconds(g_ticks.times[i])) + '\n';
  }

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

}  // namespace quill::win32::steplog
