#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class PosesCollection;
class TricksCollection;

// The loaded race track's description and centre line, kept on its root for those
// that ride by the line (the bots' pilots), and the catalogue its boxes hand out (the
// race's ghost recordings number tricks and poses by it). At most one track is loaded
// at a time.
class TrackGuide final : public engine::Component {
  public:
    TrackDescription description;
    std::shared_ptr<const CenterLine> line;
    const TricksCollection* tricks = nullptr;  // the catalogue outlives the track's scene
    const PosesCollection* poses = nullptr;

    // The guide of the loaded track, or null.
    static const TrackGuide* Current();
    // The guide of the track in that scene, or null.
    static const TrackGuide* In(const engine::Scene& scene);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
