#pragma once

#include <optional>

#include "platform/random_source.h"
#include "platform/saver_events.h"
#include "platform/saver_view.h"
#include "platform/saver_window.h"
#include "platform/screen.h"
#include "saver/fish_model.h"
#include "saver/power_state.h"
#include "settings/settings.h"

namespace quill::saver {

// Whether anyone can see the aquarium's window, as its frame finds it.
struct Sight {
  bool minimised = false;
  bool cloaked = false;  // on another virtual desktop, or hidden by the system
  bool covered = false;  // other windows hide all of it, or no monitor shows it
};

// The aquarium in a window of its own: the saver's fish in a tank that is
// the window's client area, swimming on whatever the user does. It sleeps
// (no step, no drawing, no timer) while nobody can see it, or the displays
// are off, and the fish go on from where they were when it wakes; on
// battery saver it takes the saver's two steps a tick.
class AquariumForm final : public platform::SaverEvents {
 public:
  AquariumForm(platform::RandomSource& random, platform::SaverView& view,
               platform::WindowSwitches& window, const settings::Settings& settings);

  // The client area is now width x height pixels at that scaling. Fish set
  // up for another size or scaling are laid out anew and take their first
  // step; an empty area (a minimised window's) changes nothing. True when
  // they were laid out anew. Met in the middle of a step (a resize while a
  // fish yields), the new layout waits for the step's end.
  bool SetTank(int widthPixels, int heightPixels, double twipsPerPixel);
  void SetSight(const Sight& sight);
  bool Asleep() const;

  void OnTimer() override;
  void OnPowerBroadcast(const platform::PowerBroadcast& broadcast) override;

  const FishModel& Fish() const { return fish_; }

 private:
  // The client area in twips.
  class TankScreen final : public platform::Screen {
   public:
    double WidthTwips() override { return width * twipsPerPixel; }
    double HeightTwips() override { return height * twipsPerPixel; }
    double TwipsPerPixelX() override { return twipsPerPixel; }
    double TwipsPerPixelY() override { return twipsPerPixel; }

    int width = 0;
    int height = 0;
    double twipsPerPixel = platform::kDefaultTwipsPerPixel;
  };

  // Tells the window when the answer changed.
  void UpdateSleep();

  platform::WindowSwitches& window_;
  TankScreen tank_;
  FishModel fish_;
  PowerState power_;
  Sight sight_;
  bool laidOut_ = false;
  bool stepping_ = false;
  // A tank met while stepping, laid out when the step ends.
  std::optional<TankScreen> pending_;
  bool asleep_ = false;  // as the window was last told
};

}  // namespace quill::saver
