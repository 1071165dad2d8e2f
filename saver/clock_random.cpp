#include "saver/clock_random.h"

#include <chrono>

namespace quill::saver {

void ClockRandom::Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::uint64_t>(now));
}

double ClockRandom::Rnd() {
  // The top 53 bits scaled by 2^-53: exactly uniform in [0, 1), never 1.0
  // (std::generate_canonical may round up to 1.0 on some libraries).
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace quill::saver
