#include "game/ghosts/HalfFloat.h"

// The bit-shifting conversion needs no 256 KiB table from the Imath library.
#define IMATH_HALF_NO_LOOKUP_TABLE
#include <Imath/half.h>

namespace game {

uint16_t HalfFloat::FromFloat(float value) {
    return imath_float_to_half(value);
}

float HalfFloat::ToFloat(uint16_t bits) {
    return imath_half_to_float(bits);
}

}  // namespace game
