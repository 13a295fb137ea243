#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "game/race/track/BuiltTrack.h"

namespace engine {
class Scene;
}

namespace game {

// Sits on a built track's root and keeps what the builder made (the centre line, the meshes, the piece lists)
// for as long as the track lives.
class TrackInstance : public engine::Component {
  public:
    explicit TrackInstance(BuiltTrack track) : _track(std::move(track)) {}

    const BuiltTrack& Track() const { return _track; }

    // The track of a scene (its root object "Track"), or null.
    static TrackInstance* Find(const engine::Scene& scene);

  private:
    BuiltTrack _track;
};

}  // namespace game
