#pragma once

#include <cstdint>

namespace game {

// The ground layers riders stand on: "Track" (snow), "Ramp" and "Rail". Their numbers come from the layer
// name table; Ensure() names them first when the game has not done so yet.
struct TrackLayers {
    static constexpr int c_defaultTrack = 8;
    static constexpr int c_defaultRamp = 9;
    static constexpr int c_defaultRail = 10;

    int track = c_defaultTrack;
    int ramp = c_defaultRamp;
    int rail = c_defaultRail;

    std::uint32_t GroundMask() const { return (1u << track) | (1u << ramp) | (1u << rail); }

    static TrackLayers Ensure();
};

}  // namespace game
