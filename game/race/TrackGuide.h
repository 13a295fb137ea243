#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"

namespace game {

// The loaded race track's description and centre line, kept on its root for those
// that ride by the line (the bots' pilots). At most one track is loaded at a time.
class TrackGuide final : public engine::Component {
  public:
    TrackDescription description;
    std::shared_ptr<const CenterLine> line;

    // The guide of the loaded track, or null.
    static const TrackGuide* Current();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
