#pragma once

#include <cstdint>
#include <random>

#include "platform/random_source.h"

namespace quill::saver {

// The real generator: a Mersenne twister reseeded from the clock.
class ClockRandom final : public platform::RandomSource {
 public:
  void Randomize() override;
  double Rnd() override;

 private:
  std::mt19937_64 engine_{0};
};

}  // namespace quill::saver
