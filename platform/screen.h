#pragma once

namespace quill::platform {

inline constexpr double kTwipsPerInch = 1440;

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
