#pragma once

#include <cstdint>

#include "game/race/track/BuiltTrack.h"
#include "game/race/track/TrackLook.h"

namespace engine {
class Scene;
}

namespace game {

// Dresses a built track for the cameras: the merged static look (snow, banks,
// gates, lift pylons) plus the mountain around it (TrackScenery) in one static
// batch with the track's landmarks (TrackLandmarks), a renderer on every moving
// or removable piece (boxes that glow in their trick or pose colour, obstacles,
// lift chairs), and the look's sun, lamps, sky and fog for the race cameras
// (fog ends at the cameras' 100 m).
class TrackVisuals {
  public:
    // In the description's built-in look ("winter", "sunny").
    static void Decorate(const BuiltTrack& track, engine::Scene& scene, std::uint64_t seed = 1);
    static void Decorate(const BuiltTrack& track, engine::Scene& scene, const TrackLook& look,
                         std::uint64_t seed = 1);
};

}  // namespace game
