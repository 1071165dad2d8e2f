#pragma once

#include <cmath>
#include <limits>

namespace quill::saver {

// Stores a double into an integer field: nearest integer, halves to even,
// clamped to the field's range so that an outsize value cannot wrap.
template <typename Int>
Int StoreRounded(double value) {
  const double rounded = std::nearbyint(value);  // default rounding mode: halves to even
  if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(rounded);
}

}  // namespace quill::saver
