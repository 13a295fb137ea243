#pragma once

#include <cstdint>

#include "game/race/track/BuiltTrack.h"

namespace engine {
class Scene;
}

namespace game {

// Dresses a built track for the cameras: the merged static look (snow, banks,
// gates, lift pylons) plus the mountain around it (TrackScenery) in one static
// batch, a renderer on every moving or removable piece (boxes that glow in
// their trick or pose colour, obstacles, lift chairs), the sun, and the winter
// sky and fog the race cameras use (fog ends at the cameras' 100 m).
class TrackVisuals {
  public:
    static void Decorate(const BuiltTrack& track, engine::Scene& scene, std::uint64_t seed = 1);
};

}  // namespace game
