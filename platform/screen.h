#pragma once

#include <cmath>
#include <limits>

namespace quill::platform {

inline constexpr double kTwipsPerInch = 1440;
// Windows' unscaled DPI (100 %): 15 twips to the pixel.
inline constexpr int kDefaultDpi = 96;

// Twips per pixel on a display of `dpi` dots per inch; a DPI the system did
// not give (zero or less) counts as the unscaled one.
constexpr double TwipsPerPixelAt(double dpi) {
  return kTwipsPerInch / (dpi > 0 ? dpi : kDefaultDpi);
}
inline constexpr double kDefaultTwipsPerPixel = TwipsPerPixelAt(kDefaultDpi);
// Twips as whole pixels, as everything the program places is rounded: to the
// nearest, a half to the even neighbour, an outsize value clamped to int's range.
inline int TwipsToPixels(double twips, double twipsPerPixel) {
  const double pixels = std::nearbyint(twips / twipsPerPixel);
  if (!(pixels > static_cast<double>(std::numeric_limits<int>::min()))) {
    return std::numeric_limits<int>::min();
  }
  if (pixels >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(pixels);
}
// The whole DPI of a display of `twipsPerPixel`: TwipsPerPixelAt's inverse.
inline int DpiAt(double twipsPerPixel) {
  return static_cast<int>(std::lrint(kTwipsPerInch / twipsPerPixel));
}

// The display the saver covers. Sizes are in twips (1/1440 inch) and are read
// afresh each time, so a change of resolution is seen by the next caller.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual double WidthTwips() = 0;
  virtual double HeightTwips() = 0;
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
};

}  // namespace quill::platform
