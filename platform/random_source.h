#pragma once

namespace quill::platform {

// A uniform random generator in [0, 1) that can be reseeded from the clock.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Randomize() = 0;
  virtual double Rnd() = 0;
};

}  // namespace quill::platform
