#pragma once

#include <cstdint>

namespace quill::platform {

// Fish slots 0..5, each with an image of its own on the saver window.
inline constexpr int kFishSlots = 6;

// What the fish model drives on the saver window: the six windowless fish
// images, the frame timer and the yield to waiting events.
class SaverView {
 public:
  virtual ~SaverView() = default;

  // Gives image `image` cell `cell` of sprite sheet `sheet`; the image takes the cell's size.
  virtual void SetPicture(int image, int sheet, int cell) = 0;
  virtual double ImageHeightTwips(int image) = 0;
  virtual void MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) = 0;
  virtual void ShowImage(int image) = 0;

  virtual void SetTimerInterval(int milliseconds) = 0;

  // Handles every window event that is waiting, then returns.
  virtual void Yield() = 0;
};

}  // namespace quill::platform
