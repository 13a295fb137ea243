#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/MultiWorldConfigurable.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class IPlayerSeat;

// Moves authored parts of an object onto one player's private layers, so that only that
// player's camera draws them: each `worldParents` part and everything below it onto the
// player's world layer, each `uiWorldParents` part onto its world-interface layer. A player
// that is none (or not playing) gets the first player's layers. Parts not listed stay on the
// shared world every camera draws.
class MultiWorldHelper : public engine::Component, public IMultiWorldConfigurable {
  public:
    std::vector<engine::Ref<engine::Transform>> uiWorldParents;
    std::vector<engine::Ref<engine::Transform>> worldParents;

    void SetWorldLayers(const IPlayerSeat* player);
    // The same by seat id (-1: none).
    void SetWorldLayers(int playerId) override;
};

}  // namespace game
