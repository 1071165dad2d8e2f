#include "saver/fish_model.h"

#include <cmath>

#include "saver/rounding.h"
#include "saver/sprite_sheets.h"

namespace quill::saver {

namespace {

constexpr int kMillisecondsPerSpeedStep = 25;
constexpr int kNominalWidthPixels = 60;
constexpr double kStartSpacing = 0.12;  // of the screen width, per slot
constexpr int kBaseStep = 45;           // twips per step of slot 0
constexpr int kStepPerSlot = 10;
constexpr double kRightBound = 1.05;  // of the screen width
constexpr double kLeftBound = -1.2;   // of NominalWidth

// Rows for one to three fish, as fractions of the screen height, replacing
// the stacked layout.
constexpr int kFixedRowCounts = 3;
constexpr double kFixedRows[kFixedRowCounts][kFixedRowCounts] = {
    {0.65},
    {0.25, 0.6},
    {0.15, 0.45, 0.75},
};

}  // namespace

FishModel::FishModel(platform::Screen& screen, platform::RandomSource& random,
                     platform::SaverView& view, const settings::Settings& settings)
    : screen_(screen), random_(random), view_(view), settings_(settings) {}

int FishModel::IntervalMilliseconds() const {
  return settings_.FishSpeed * kMillisecondsPerSpeedStep * stepsPerMove_;
}

void FishModel::SetStepsPerMove(int steps) {
  if (steps < 1 || steps == stepsPerMove_) return;
  stepsPerMove_ = steps;
  // Before InitFish the timer keeps the window's own interval.
  if (initialized_) view_.SetTimerInterval(IntervalMilliseconds());
}

void FishModel::InitFish() {
  initialized_ = true;
  view_.SetTimerInterval(IntervalMilliseconds());
  random_.Randomize();
  const int last = settings_.NumFish;
  for (int i = 0; i <= last; ++i) {
    Fish& fish = fish_[i];
    fish.frame = 0;
    fish.dir = std::floor(2 * random_.Rnd() + 1) == 1 ? FishDir::Left : FishDir::Right;
    fish.kind = StoreRounded<std::int16_t>(std::floor(kSheetCount * random_.Rnd()));
    view_.SetPicture(i, fish.kind, fish.frame);
  }
  nominalWidth_ = StoreRounded<std::int16_t>(kNominalWidthPixels * screen_.TwipsPerPixelX());
  for (int i = 0; i <= last; ++i) {
    Fish& fish = fish_[i];
    fish.x = StoreRounded<std::int32_t>(std::floor(screen_.WidthTwips() * i * kStartSpacing));
    if (i != 0) {
      fish.y = StoreRounded<std::int32_t>(fish_[i - 1].y +
                                          std::floor(view_.ImageHeightTwips(i - 1) * 1.08));
    }
    fish.step = kBaseStep + kStepPerSlot * i;
    if (fish.dir == FishDir::Right) fish.step = -fish.step;
  }
  LayOutRows();
  for (int i = 0; i <= last; ++i) view_.ShowImage(i);
}

void FishModel::LayOutRows() {
  const int last = settings_.NumFish;
  // Widening and re-spacing are two tests in turn: the second replaces the
  // first's rows when the widened stack still ends above three quarters.
  if (fish_[last].y < std::floor(screen_.HeightTwips() * 0.6)) {
    StackRows(1.35, std::floor(screen_.HeightTwips() * 0.05));
  }
  if (fish_[last].y < std::floor(screen_.HeightTwips() * 0.75)) StackRows(1.3, 0);
  if (last < kFixedRowCounts) {
    for (int i = 0; i <= last; ++i) {
      fish_[i].y =
          StoreRounded<std::int32_t>(std::floor(screen_.HeightTwips() * kFixedRows[last][i]));
    }
  }
}

void FishModel::StackRows(double gapFactor, double extraTwips) {
  for (int i = 1; i <= settings_.NumFish; ++i) {
    fish_[i].y = StoreRounded<std::int32_t>(
        fish_[i - 1].y + std::floor(view_.ImageHeightTwips(i - 1) * gapFactor) + extraTwips);
  }
}

void FishModel::Step(int image, bool shown) {
  Fish& fish = fish_[image];
  // Of several steps a move takes only the drawn one turns the pose: the
  // right-facing cycle has two cells, so two poses a drawing would freeze it.
  if (shown) {
    if (fish.dir == FishDir::Left) {
      if (++fish.frame == 3) fish.frame = 0;
    } else if (fish.dir == FishDir::Right) {
      // Wraps at 5, not 6: the last left-facing cell is never shown.
      if (++fish.frame == 5) fish.frame = 3;
    }
    view_.SetPicture(image, fish.kind, fish.frame);
  }
  fish.x += fish.step;
  // The bounds test the position only; the new direction shows from the next step on.
  if (fish.x >= kRightBound * screen_.WidthTwips()) {
    fish.step = -fish.step;
    fish.dir = FishDir::Right;
    fish.frame = 1;
  }
  if (fish.x <= kLeftBound * nominalWidth_) {
    fish.step = -fish.step;
    fish.dir = FishDir::Left;
    fish.frame = 1;
  }
}

void FishModel::MoveFish() {
  if (moving_) return;
  moving_ = true;
  for (int i = 0; i <= settings_.NumFish; ++i) {
    for (int step = 1; step <= stepsPerMove_; ++step) Step(i, step == stepsPerMove_);
    view_.MoveImage(i, fish_[i].x, fish_[i].y);
    view_.Yield();
  }
  moving_ = false;
}

}  // namespace quill::saver
