#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/saver_view.h"
#include "platform/screen.h"
#include "saver/fish_model.h"
#include "saver/monitor_plan.h"

namespace quill::saver {

// One tank, the area one set of fish swims in, as its fish model sees it: a
// screen the size of the tank's area and a view that hands each fish to the
// windows of the monitors it lies on (one, or every monitor when it spans
// them). The area's twips are virtual-screen pixels times its twips per pixel
// (the primary's); a window places a fish at the same virtual-screen pixel
// and draws it at its own scale, so a fish crossing from one monitor to the
// next keeps its height and pace in pixels. A window hears of a fish only
// while it lies on its monitor, and once more as it leaves, so a step costs
// about as much as on one monitor; where no monitor shows the area, nothing
// is drawn.
class Tank final : public platform::Screen, public platform::SaverView {
 public:
  // A monitor's window: where the monitor lies on the virtual screen and its
  // scaling, and the window's view, which takes positions in its own twips.
  struct Window {
    Monitor monitor;
    platform::SaverView* view = nullptr;
  };

  // `windows` primary first: its view runs the frame timer.
  Tank(const Monitor& area, const std::vector<Window>& windows);

  // The monitors changed. Every window is told where each fish is at the
  // next move; fish set up for another size or scaling need InitFish.
  void SetWindows(const Monitor& area, const std::vector<Window>& windows);

  double WidthTwips() override;
  double HeightTwips() override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;

  void SetPicture(int image, int sheet, int cell) override;
  // The fish's height in the area's twips, as the primary's window measures it.
  double ImageHeightTwips(int image) override;
  void MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) override;
  void ShowImage(int image) override;
  void SetTimerInterval(int milliseconds) override;
  // Yields through the windows changed since the last yield (the primary's if none).
  void Yield() override;

 private:
  struct Picture {
    int sheet = -1;  // none yet
    int cell = 0;
    bool operator==(const Picture& other) const {
      return sheet == other.sheet && cell == other.cell;
    }
  };
  struct Image {
    Picture picture;
    bool shown = false;
  };
  // What one window has been told of one image.
  struct Told {
    Picture picture;
    bool shown = false;
    bool onMonitor = false;  // placed where the monitor shows it
  };
  struct Shown {
    Window target;
    std::array<Told, platform::kFishSlots> images{};
    bool changed = false;  // since the last yield
  };

  // A position in the area's twips as twips of monitor `window`'s own.
  std::int32_t LocalX(const Shown& window, std::int32_t leftTwips) const;
  std::int32_t LocalY(const Shown& window, std::int32_t topTwips) const;
  // Whether the image, its top-left corner at (x, y) in the window's twips,
  // reaches into the monitor.
  bool OnMonitor(const Shown& window, int image, std::int32_t x, std::int32_t y) const;
  void Tell(Shown& window, int image);

  Monitor area_;
  std::vector<Shown> windows_;
  std::array<Image, platform::kFishSlots> images_{};
};

}  // namespace quill::saver
