#pragma once

#include <vector>

#include "platform/clock.h"
#include "platform/random_source.h"

namespace quill::saver {

// A rectangle in a window's pixels.
struct ClockBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ClockBox& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

// Where the clock may lie in a window of `area`: its middle two thirds each
// way, well away from the bezels.
ClockBox MiddleTwoThirds(platform::ClockSize area);

// The places the clock takes in one window, minute by minute, so that no
// pixel shows text for long. The middle two thirds are cut into as many
// tiles as the text's box fits into whole; each minute the box goes to a
// random place within the next tile of a shuffled round that visits every
// tile once, and never to the tile it just left. So a pixel, which lies in
// one tile, shows text at most once a round and never two minutes running
// (where there are two tiles or more).
class ClockPlaces {
 public:
  // The next place of a box of `text` in a window of `area`. A box larger
  // than the middle two thirds is centred on them, inside the window as far
  // as it fits.
  ClockBox Next(platform::ClockSize area, platform::ClockSize text, platform::RandomSource& random);

 private:
  // A whole number below `count` from the random source.
  static int Below(int count, platform::RandomSource& random);
  void Refill(platform::RandomSource& random);

  int columns_ = 0;
  int rows_ = 0;
  std::vector<int> round_;  // the tiles still to visit this round, the next last
  int last_ = -1;           // the tile the box lies in now
};

}  // namespace quill::saver
