#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The tiling noise the snow and the sky read (a square RGBA8 picture, the
// same every run): red soft swells (4 across the tile), green drifts (16),
// blue grain (64), alpha scattered crystals (about one texel in 60 lit).
namespace SnowNoise {

constexpr int kSize = 256;
std::vector<std::uint8_t> Make();

}  // namespace SnowNoise
}  // namespace engine
