#pragma once

#include <array>
#include <cstdint>

#include "platform/random_source.h"
#include "platform/saver_view.h"
#include "platform/screen.h"
#include "settings/settings.h"

namespace quill::saver {

// Direction of travel. Left moves towards larger x (rightwards across the
// screen) and shows the right-facing top row; Right moves towards smaller x.
// None is the state before InitFish and matches neither.
enum class FishDir { None, Left, Right };

struct Fish {
  std::int16_t kind = 0;  // sprite sheet
  FishDir dir = FishDir::None;
  std::int16_t frame = 0;  // cell of the sheet shown, 0..5
  // Twips. 32-bit: on screens wider than about 2000 pixels a 16-bit position
  // or turning bound would overflow.
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t step = 0;
};

// Up to six fish swimming horizontally in fixed rows over the screen.
class FishModel {
 public:
  FishModel(platform::Screen& screen, platform::RandomSource& random, platform::SaverView& view,
            const settings::Settings& settings);

  // Gives every active fish a sheet, direction, row, start and speed.
  void InitFish();
  // Advances every active fish by one step (or as many as SetStepsPerMove
  // asks, drawn once with the next pose), yielding to waiting events after
  // each fish. A call made from inside that yield (a timer tick) does nothing.
  void MoveFish();
  // Steps each move takes, at that many times the interval, so the fish keep
  // their pace across the screen: 1 unless the system saves power.
  void SetStepsPerMove(int steps);

  const std::array<Fish, platform::kFishSlots>& fish() const { return fish_; }
  std::int16_t NominalWidth() const { return nominalWidth_; }

 private:
  void LayOutRows();
  void StackRows(double gapFactor, double extraTwips);
  int IntervalMilliseconds() const;
  // One step of the fish of slot `image`; `shown` when its picture is drawn.
  void Step(int image, bool shown);

  platform::Screen& screen_;
  platform::RandomSource& random_;
  platform::SaverView& view_;
  const settings::Settings& settings_;

  std::array<Fish, platform::kFishSlots> fish_{};
  std::int16_t nominalWidth_ = 0;
  bool moving_ = false;
  bool initialized_ = false;  // the timer's interval is the model's from InitFish on
  int stepsPerMove_ = 1;
};

}  // namespace quill::saver
