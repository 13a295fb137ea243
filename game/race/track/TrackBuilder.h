#pragma once

#include "engine/assets/AssetResult.h"
#include "game/race/track/BuiltTrack.h"
#include "game/race/track/TrackDescription.h"

namespace engine {
class Scene;
}

namespace game {

// Turns a checked track description (TrackLoader) into scene objects: the snow surface as a triangle mesh on
// the "Track" layer, ramps on "Ramp", rails (kinematic boxes) on "Rail", checkpoint and finish trigger
// volumes, reset surfaces, props, the two ski lifts and the named anchors, plus the drawn meshes. Objects go
// under one root "Track" in the scene; colliders register with the scene's physics when the scene is live.
// The root carries the anchors (TransformsCollection with MapManager) and the TrackInstance that owns the
// result, which the answer refers to.
class TrackBuilder {
  public:
    static const BuiltTrack& Build(const TrackDescription& description, engine::Scene& scene);
};

}  // namespace game
