#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/StaticGeometry.h"
#include "game/race/track/BuiltTrack.h"
#include "game/race/track/TrackLook.h"

namespace game {

// What tells a run from the others at a glance, merged into the static look
// (drawing only: nothing here collides): the start gate with its banner and
// feather flags, safety fences at the start and the finish, spectators on the
// banks, the lift stations, wooden cabins on the slopes and, where the look
// has them, floodlight towers, whose lamps light the snow around them.
class TrackLandmarks {
  public:
    struct Materials {
        const engine::Material* lit = nullptr;
        const engine::Material* glow = nullptr;  // lamp heads, windows (unlit)
    };
    static void Build(const BuiltTrack& track, const TrackLook& look, std::uint64_t seed,
                      const Materials& materials, engine::StaticGeometry& out,
                      std::vector<engine::PointLamp>& lamps);
};

}  // namespace game
