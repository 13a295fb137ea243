#pragma once

#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/StaticGeometry.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"

namespace game {

// The mountain around a track: snow slopes rising on both sides from the
// track's skirt, pine trees and rocks scattered on them (never on the running
// surface), all merged into static chunks. The same seed gives the same
// mountain.
class TrackScenery {
  public:
    static void Build(const CenterLine& line, const TrackDescription& track, std::uint64_t seed,
                      const engine::Material* material, engine::StaticGeometry& out);
};

}  // namespace game
