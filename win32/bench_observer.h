#pragma once

#include <optional>

#include "win32/windows_api.h"
#ifdef QUILL_STEP_LOG
#include "win32/bench_power.h"
#include "win32/step_log.h"
#endif

// What the benchmark build watches in a saver window, and the one message
// only it hears. In the product every call here does nothing.
namespace quill::win32::bench {

inline void Ticked() {
#ifdef QUILL_STEP_LOG
  steplog::RecordTick();
#endif
}

inline void Painted() {
#ifdef QUILL_STEP_LOG
  steplog::RecordFirstPaint();
#endif
}

// The power notification a WM_COPYDATA carries from QuillmerePowerSignal
// (tools/bench/), handed to `deliver` as WM_POWERBROADCAST's wParam and
// lParam; nothing when the build or the data is not the benchmark's.
template <typename Deliver>
std::optional<LRESULT> DeliverPower([[maybe_unused]] LPARAM copyData,
                                    [[maybe_unused]] Deliver&& deliver) {
#ifdef QUILL_STEP_LOG
  if (const std::optional<benchpower::Message> power = benchpower::Read(copyData)) {
    benchpower::Setting setting = benchpower::SettingOf(*power);
    return deliver(power->event, reinterpret_cast<LPARAM>(&setting));
  }
#endif
  return std::nullopt;
}

}  // namespace quill::win32::bench
