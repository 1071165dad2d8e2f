#include "saver/clock_places.h"

#include <algorithm>
#include <utility>

namespace quill::saver {

namespace {

// Where a box of `size` starts when centred on a room of `room` at `start`,
// kept within 0 .. `limit` as far as it fits.
int Centred(int start, int room, int size, int limit) {
  const int centred = start + (room - size) / 2;
  return std::max(0, std::min(centred, limit - size));
}

}  // namespace

ClockBox MiddleTwoThirds(platform::ClockSize area) {
  const int left = area.width / 6;
  const int top = area.height / 6;
  return {left, top, area.width - 2 * left, area.height - 2 * top};
}

int ClockPlaces::Below(int count, platform::RandomSource& random) {
  if (count <= 1) return 0;
  return std::min(count - 1, static_cast<int>(random.Rnd() * count));
}

void ClockPlaces::Refill(platform::RandomSource& random) {
  const int tiles = columns_ * rows_;
  round_.resize(tiles);
  for (int tile = 0; tile < tiles; ++tile) round_[tile] = tile;
  // Fisher-Yates; the next tile is taken from the back.
  for (int i = tiles - 1; i > 0; --i) std::swap(round_[i], round_[Below(i + 1, random)]);
  // The round's first tile is never the one the box is in.
  if (tiles > 1 && round_.back() == last_) std::swap(round_.back(), round_.front());
}

ClockBox ClockPlaces::Next(platform::ClockSize area, platform::ClockSize text,
                           platform::RandomSource& random) {
  const ClockBox room = MiddleTwoThirds(area);
  if (text.width > room.width || text.height > room.height || text.width <= 0 || text.height <= 0) {
    columns_ = rows_ = 0;
    round_.clear();
    last_ = -1;
    return {Centred(room.left, room.width, text.width, area.width),
            Centred(room.top, room.height, text.height, area.height), text.width, text.height};
  }
  const int columns = room.width / text.width;
  const int rows = room.height / text.height;
  // Text of another size in whole tiles (a new date, another monitor): a new round.
  if (columns != columns_ || rows != rows_) {
    columns_ = columns;
    rows_ = rows;
    round_.clear();
    last_ = -1;
  }
  if (round_.empty()) Refill(random);
  const int tile = round_.back();
  round_.pop_back();
  last_ = tile;

  // The tile's edges, spread evenly over the room; the box anywhere within.
  const int column = tile % columns_;
  const int row = tile / columns_;
  const int tileLeft = room.left + room.width * column / columns_;
  const int tileRight = room.left + room.width * (column + 1) / columns_;
  const int tileTop = room.top + room.height * row / rows_;
  const int tileBottom = room.top + room.height * (row + 1) / rows_;
  const int left = tileLeft + Below(tileRight - tileLeft - text.width + 1, random);
  const int top = tileTop + Below(tileBottom - tileTop - text.height + 1, random);
  return {left, top, text.width, text.height};
}

}  // namespace quill::saver
