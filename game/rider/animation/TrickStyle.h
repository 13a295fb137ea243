#pragma once

#include <cstdint>

#include "game/rider/tricks/TrickConfig.h"

namespace game {

// How the rider's body shows a trick in the air (the animation integer "TrickStyle"):
// the model's spins carry the trick itself, the style picks the body's shape to go
// with them, read from the trick's motion so every trick in the catalogue gets one.
enum class TrickStyle : std::uint8_t {
    any = 0,     // arms up, loose tuck
    flip = 1,    // a flip about the board's side axis: tight tuck, both hands on the board
    roll = 2,    // a roll about the board's long axis: laid out, arms wide
    cork = 3,    // spins about two axes: tuck with one hand on the board, the other thrown
    shifty = 4,  // no spin, the board twisted under the rider: the shoulders counter-turn
    press = 5,   // no spin, the board pitched: weight over the nose
};

TrickStyle TrickStyleOf(const TrickConfig::Trick& motion);

}  // namespace game
