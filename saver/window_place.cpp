/*
 * Decides where a window opens on the virtual screen and turns that place into settings text and
 * back. OpeningWindowPlace parses the kept text, checks the result against the present monitors,
 * and falls back to a centred first place when either step fails. The two functions at the end
 * read and write that text through the settings store, so what WindowPlaceText writes must stay
 * readable by WindowPlaceFromText.
 */
#include "saver/window_place.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "settings/settings_file.h"
#include "settings/settings_store.h"

namespace quill::saver {

namespace {

constexpr int kFirstClientWidth = 800;
constexpr int kFirstClientHeight = 600;
constexpr int kDesignDpi = 96;
// The piece of the top edge that must lie on a monitor: enough to see and drag.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 24;

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole trimmed text must be one number: from_chars stops at the first character it cannot
// use, so "12px" is caught by comparing `end` with the text's end.
std::optional<int> Coordinate(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max()) {
    return {};
  }
  return value;
}

// Adding half the divisor rounds non-negative sizes: 800 at 110 dpi is (88000 + 48) / 96 = 917.
// The product is taken in long long so that it cannot overflow int.
int Scaled(int pixels, int dpi) {
  // Rounded to the nearest pixel, as the system scales.
  return static_cast<int>((static_cast<long long>(pixels) * dpi + kDesignDpi / 2) / kDesignDpi);
}

}  // namespace

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  const ScreenRect overlap{std::max(a.left, b.left), std::max(a.top, b.top),
                           std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give crossed edges; returning zeros instead keeps Width and Height
  // from going negative for callers that compare them.
  return overlap.Empty() ? ScreenRect{} : overlap;
}

std::optional<ScreenRect> WindowPlaceFromText(std::string_view text) {
  std::array<int, 4> numbers{};
  std::size_t count = 0;
  for (;;) {
    const std::size_t comma = text.find(',');
    // Checked before the store below, so a fifth field, even the empty one after a trailing comma,
    // is refused and never written past the array.
    if (count == numbers.size()) return {};
    const std::optional<int> number = Coordinate(text.substr(0, comma));
    if (!number) return {};
    numbers[count++] = *number;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count != numbers.size()) return {};
  const ScreenRect place{numbers[0], numbers[1], numbers[2], numbers[3]};
  if (place.Empty()) return {};
  return place;
}

std::string WindowPlaceText(const ScreenRect& place) {
  return std::to_string(place.left) + "," + std::to_string(place.top) + "," +
         std::to_string(place.right) + "," + std::to_string(place.bottom);
}

bool LiesOnAMonitor(const ScreenRect& place, const std::vector<WindowMonitor>& monitors) {
  const ScreenRect topEdge{place.left, place.top, place.right,
                           std::min(place.bottom, place.top + kGripHeight)};
  return std::any_of(monitors.begin(), monitors.end(), [&](const WindowMonitor& monitor) {
    const ScreenRect shown = Intersection(topEdge, monitor.area);
    // A window lower than the grip needs only its full height shown, but one narrower than 64
    // pixels never passes.
    return shown.Width() >= kGripWidth && shown.Height() >= std::min(kGripHeight, place.Height());
  });
}

ScreenRect FirstWindowPlace(const WindowMonitor& monitor, const FrameInsets& frame) {
  // A monitor with an empty work area is used whole.
  const ScreenRect& work = monitor.work.Empty() ? monitor.area : monitor.work;
  const int width =
      std::min(work.Width(), Scaled(kFirstClientWidth, monitor.dpi) + frame.left + frame.right);
  const int height =
      std::min(work.Height(), Scaled(kFirstClientHeight, monitor.dpi) + frame.top + frame.bottom);
  // On a work area 1920 wide from 0, an 816-pixel window starts at (1920 - 816) / 2 = 552.
  const int left = work.left + (work.Width() - width) / 2;
  const int top = work.top + (work.Height() - height) / 2;
  return {left, top, left + width, top + height};
}

ScreenRect OpeningWindowPlace(std::string_view kept, const std::vector<WindowMonitor>& monitors,
                              const WindowMonitor& underPointer, const FrameInsets& frame) {
  if (const std::optional<ScreenRect> place = WindowPlaceFromText(kept);
      place && LiesOnAMonitor(*place, monitors)) {
    return *place;
  }
  return FirstWindowPlace(underPointer, frame);
}

std::string KeptWindowPlace(platform::ProfileFile& profile, const settings::Settings& settings) {
  return settings::ReadSetting(profile, settings.IniFile, settings::kSection, kWindowKey);
}

bool KeepWindowPlace(platform::ProfileFile& profile, settings::Settings& settings,
                     const ScreenRect& place) {
  return settings::SaveSetting(profile, settings, kWindowKey, WindowPlaceText(place)).saved;
}

}  // namespace quill::saver
