/*
 * Turns frame ticks into a clock that changes once a minute. OnTick lets Look through when
 * nextLook_ is due; Look reads the time, plans the next look and, on a new minute, has every view
 * show it or hide. ShowEverywhere sizes the text for each window and takes its place from that
 * window's own round.
 */
#include "saver/clock_face.h"

#include <algorithm>

namespace quill::saver {

namespace {

constexpr int kFitTries = 3;

// The result lies between 1 and 60000: at 59.400 seconds it is 600, so the next look falls on the
// minute's change and not up to a second late.
std::uint64_t ToNextMinute(const platform::LocalTime& time) {
  const int second = std::clamp(time.second, 0, 59);
  const int milliseconds = std::clamp(time.milliseconds, 0, 999);
  return static_cast<std::uint64_t>(60000 - second * 1000 - milliseconds);
}

}  // namespace

void ClockFace::SetViews(const std::vector<platform::ClockView*>& views) {
  views_.clear();
  // Each view starts with fresh places, so its round of tiles begins anew.
  for (platform::ClockView* view : views) views_.push_back({view, {}});
  nextLook_.reset();
  minute_.reset();
}

void ClockFace::OnTick() {
  if (nextLook_ && clock_.Milliseconds() < *nextLook_) return;
  Look();
}

void ClockFace::ShowNow() {
  nextLook_.reset();
  Look();
}

void ClockFace::Look() {
  const std::uint64_t now = clock_.Milliseconds();
  const std::optional<platform::LocalTime> time = clock_.Now();
  if (!time) {
    nextLook_ = now + kClockLookMilliseconds;
    // Forgotten, so that the next readable time is shown even within the same minute.
    minute_.reset();
    HideEverywhere();
    return;
  }
  nextLook_ = now + std::min(kClockLookMilliseconds, ToNextMinute(*time));
  const Minute minute{time->year, time->month, time->day, time->hour, time->minute};
  if (minute_ == minute) return;
  // Noted before formatting: if that fails, the clock stays hidden until the minute changes and is
  // not retried each second.
  minute_ = minute;
  const std::optional<std::string> timeText = clock_.TimeText(*time);
  const std::optional<std::string> dateText = clock_.DateText(*time);
  if (!timeText || !dateText) {
    HideEverywhere();
    return;
  }
  ShowEverywhere(*timeText, *dateText);
}

void ClockFace::ShowEverywhere(const std::string& time, const std::string& date) {
  for (Shown& shown : views_) {
    const platform::ClockSize area = shown.view->ClockArea();
    if (area.width <= 0 || area.height <= 0) {
      shown.view->HideClock();
      continue;
    }
    int timeHeight = std::max(1, area.height / kTimeHeightShare);
    int dateHeight = std::max(1, area.height / kDateHeightShare);
    platform::ClockSize text = shown.view->SetClockText(time, date, timeHeight, dateHeight);
    // A long date on a narrow monitor: smaller letters, so it stays off the
    // bezels. Letters do not shrink quite in proportion: a few tries at most.
    const int room = MiddleTwoThirds(area).width;
    for (int tries = 0; tries < kFitTries && text.width > room && timeHeight > 1; ++tries) {
      // With a room of 720 and a text 900 wide, a height of 160 becomes 128. The width here
      // exceeds a room of at least 1, so the division is sound.
      timeHeight = std::max(1, timeHeight * room / text.width);
      dateHeight = std::max(1, dateHeight * room / text.width);
      text = shown.view->SetClockText(time, date, timeHeight, dateHeight);
    }
    if (text.width <= 0 || text.height <= 0) continue;
    const ClockBox place = shown.places.Next(area, text, random_);
    shown.view->MoveClock(place.left, place.top);
  }
}

void ClockFace::HideEverywhere() {
  for (Shown& shown : views_) shown.view->HideClock();
}

std::vector<int> ClockMonitors(const MonitorPlan& plan) {
  std::vector<int> monitors;
  for (const TankPlan& tank : plan.tanks) {
    // A tank without monitors has no first one to take.
    if (!tank.monitors.empty()) monitors.push_back(tank.monitors.front());
  }
  return monitors;
}

}  // namespace quill::saver
