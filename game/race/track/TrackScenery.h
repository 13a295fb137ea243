#pragma once

#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/StaticGeometry.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"
#include "game/race/track/TrackLook.h"

namespace game {

// The mountain around a track: snow slopes rising on both sides from the
// track's skirt, pine trees and rocks scattered on them (never on the running
// surface), all merged into static chunks; the look sets how dense and what
// colour the forest is. The same seed gives the same mountain.
class TrackScenery {
  public:
    struct Materials {
        const engine::Material* scenery = nullptr;  // trees and rocks
        const engine::Material* snow = nullptr;     // the slopes (ShaderKind::Snow)
    };
    static void Build(const CenterLine& line, const TrackDescription& track, const TrackLook& look,
                      std::uint64_t seed, const Materials& materials, engine::StaticGeometry& out);
    // The slope's height above the line's centre `out` metres beyond the track's skirt.
    static float GroundBeyondSkirt(float out);
    // How far out the skirt ends, from the centre line.
    static float SkirtOut(float width, const TrackDescription& track) {
        return width * 0.5f + 1.6f * track.edgeWidth;
    }
};

}  // namespace game
