#pragma once

#include <windows.h>

// Benchmark builds only: the saver's step count and the time of its latest
// step, in a named shared block that a helper process reads while the saver
// runs (the soak samples the step interval from it).
namespace quill::win32::stepclock {

inline constexpr wchar_t kMappingName[] = L"Local\\QuillmereStepClock";

struct Shared {
  volatile LONG64 steps;
  volatile LONG64 lastStepCounter;  // QueryPerformanceCounter at the latest step
  // The longest gap between two steps (counter units) since a reader last
  // took it: the reader swaps it for 0.
  volatile LONG64 longestGap;
};

}  // namespace quill::win32::stepclock
