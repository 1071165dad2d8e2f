#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/random_source.h"
#include "saver/clock_places.h"
#include "saver/monitor_plan.h"

namespace quill::saver {

// The time's letters are about a twelfth of the window's height, the date's half that.
inline constexpr int kTimeHeightShare = 12;
inline constexpr int kDateHeightShare = 24;
// How often the time is read while the minute stands: a time set by the
// user shows within it, and so does the minute's change.
inline constexpr std::uint64_t kClockLookMilliseconds = 1000;

// The clock on the water: when it changes, what it says and where each
// window shows it. It has no timer of its own: the frame timer's ticks
// carry it, so it sleeps with them. Each minute every window shows the new
// time, and below it the date, at a new place of its own; a time that
// cannot be read or formatted shows nothing, and the fish swim on.
class ClockFace {
 public:
  ClockFace(platform::LocalClock& clock, platform::RandomSource& random)
      : clock_(clock), random_(random) {}

  // The windows that show it from now on; each shows the time at the next tick.
  void SetViews(const std::vector<platform::ClockView*>& views);
  // A tick of the frame timer: the time is read at most once a second, and
  // the windows change only once its minute has.
  void OnTick();
  // The time now, without waiting for the next look (the display came back on).
  void ShowNow();

 private:
  struct Shown {
    platform::ClockView* view = nullptr;
    ClockPlaces places;
  };
  using Minute = std::tuple<int, int, int, int, int>;  // year, month, day, hour, minute

  void Look();
  void ShowEverywhere(const std::string& time, const std::string& date);
  void HideEverywhere();

  platform::LocalClock& clock_;
  platform::RandomSource& random_;
  std::vector<Shown> views_;
  std::optional<std::uint64_t> nextLook_;  // none: at the next tick
  std::optional<Minute> minute_;           // the minute the windows show, or failed to
};

// The monitors whose windows show the clock: the first of each tank's, so
// one on every monitor with fish of its own and, in one wide tank, the
// primary alone.
std::vector<int> ClockMonitors(const MonitorPlan& plan);

}  // namespace quill::saver
