#pragma once

#include <cstdint>

namespace game {

// IEEE 754 half precision, kept as its raw 16 bits.
class HalfFloat {
  public:
    // Rounds to the nearest half (ties to even); beyond the range gives infinity.
    static uint16_t FromFloat(float value);
    static float ToFloat(uint16_t bits);
};

}  // namespace game
