#pragma once

#include <cstdint>

namespace quill::platform {

struct DwordHalves {
  std::uint16_t low;
  std::uint16_t high;
};

// Splits a 32-bit message argument into its low and high 16 bits.
constexpr DwordHalves SplitDword(std::uint32_t value) {
  return {static_cast<std::uint16_t>(value & 0xFFFFu), static_cast<std::uint16_t>(value >> 16)};
}

}  // namespace quill::platform
