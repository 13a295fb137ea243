#pragma once

#include "engine/core/Component.h"
#include "game/content/TransformsCollection.h"

namespace game {

// One per loaded track scene: the track's named anchors, reachable while it lives.
class MapManager : public engine::Component {
  public:
    static MapManager* Instance();
    // The anchors on the same object (null when the track has none).
    TransformsCollection* MapTransformsCollection() const { return _collection; }

    void Awake() override;
    void OnDestroy() override;

  private:
    TransformsCollection* _collection = nullptr;
};

}  // namespace game
