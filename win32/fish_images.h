#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/saver_view.h"
#include "win32/clock_drawing.h"
#include "win32/picture_clip.h"
#include "win32/windows_api.h"

namespace quill::win32 {

// The saver window's six windowless fish images. Each shows one sprite cell
// at its natural size with its top-left corner at a position in twips; where
// two overlap, the lower slot covers the higher one.
class FishImages {
 public:
  // The part of the window, in pixels, that a change has made out of date:
  // where the image was and where it is now. Empty when nothing changed.
  using Damage = RECT;

  FishImages(double twipsPerPixelX, double twipsPerPixelY);

  // Calls with an image, sheet or cell out of range change nothing.
  Damage SetPicture(int image, int sheet, int cell);
  Damage Move(int image, std::int32_t leftTwips, std::int32_t topTwips);
  Damage Show(int image);
  double HeightTwips(int image) const;

  // Fills `area` of dc with the background (and the clock's text, with one)
  // and draws the visible images that reach into it, bottom one first; an
  // image in front of the text lets it show through its water. Nothing
  // outside `area` is touched; dc is left without a clip region of its own.
  void Paint(HDC dc, const RECT& area, HBRUSH background,
             const ClockDrawing* clock = nullptr) const;
  // Draws the same, but each pixel of `area` once: the images' parts of it,
  // then the background around them, so dc may be the screen itself. Only
  // where no two images in `area` overlap; false, with nothing drawn, where
  // they do, or where an image meets the clock's text.
  bool PaintOnce(HDC dc, const RECT& area, HBRUSH background,
                 const ClockDrawing* clock = nullptr) const;

 private:
  struct Slot {
    int sheet = -1;  // no picture yet
    int cell = 0;
    std::int32_t leftTwips = 0;
    std::int32_t topTwips = 0;
    bool visible = false;
    // Shown images appear only once the first step has placed them, so none
    // flashes at the window's corner while the step is still yielding.
    bool placed = false;
    // Where it is, in pixels: kept with each change, since painting asks
    // for it many times a step.
    RECT bounds{};
  };

  static bool Drawn(const Slot& slot) { return slot.visible && slot.placed && slot.sheet >= 0; }

  template <typename Change>
  Damage Update(int image, Change change);
  // Computes slot.bounds from the other fields.
  RECT Bounds(const Slot& slot) const;

  double twipsPerPixelX_;
  double twipsPerPixelY_;
  std::vector<std::unique_ptr<const PictureClip>> clips_;
  std::array<Slot, platform::kFishSlots> slots_{};
};

}  // namespace quill::win32
