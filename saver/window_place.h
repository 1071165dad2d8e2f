#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_file.h"
#include "settings/settings.h"

namespace quill::saver {

// The key, in the settings section, under which the aquarium's window keeps
// its place from one run to the next.
inline constexpr char kWindowKey[] = "Window";

// A rectangle of the virtual screen in pixels, right and bottom exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const ScreenRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

// The overlap of two rectangles; empty when they do not meet.
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b);

// One monitor as a window opening on it sees it: all of it, the part that
// windows may take (without the taskbar) and its DPI.
struct WindowMonitor {
  ScreenRect area;
  ScreenRect work;
  int dpi = 96;
};

// How far a window's outer edges lie beyond its client area, at one DPI.
struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// "left,top,right,bottom" in decimal, blanks around a number allowed. None
// for any other text, an empty rectangle or a number beyond the 16-bit
// range window positions travel in.
std::optional<ScreenRect> WindowPlaceFromText(std::string_view text);
std::string WindowPlaceText(const ScreenRect& place);

// Whether a window there can be seen and taken by its title bar: some
// monitor shows a piece of its top edge at least 64 pixels wide and 24 high.
bool LiesOnAMonitor(const ScreenRect& place, const std::vector<WindowMonitor>& monitors);

// The first window: a client area of 800 x 600 pixels at 96 dpi, at the
// monitor's DPI, plus the frame, centred on the monitor's work area and no
// larger than it.
ScreenRect FirstWindowPlace(const WindowMonitor& monitor, const FrameInsets& frame);

// Where the window opens: its kept place when that is valid and still on a
// monitor, else the first place on the monitor under the pointer (`frame`
// at that monitor's DPI).
ScreenRect OpeningWindowPlace(std::string_view kept, const std::vector<WindowMonitor>& monitors,
                              const WindowMonitor& underPointer, const FrameInsets& frame);

// The kept place's text in the settings file in use ("" when none).
std::string KeptWindowPlace(platform::ProfileFile& profile, const settings::Settings& settings);
// Keeps the place in the settings file in use (or the user's own, where the
// one in use cannot be written); false when no file took it.
bool KeepWindowPlace(platform::ProfileFile& profile, settings::Settings& settings,
                     const ScreenRect& place);

}  // namespace quill::saver
