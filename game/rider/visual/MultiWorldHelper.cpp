/*
 * Puts the listed parts, with everything below them, on the layers WorldLayers names for a seat; a
 * null seat becomes id -1, and parts whose reference is empty are passed over.
 */
#include "game/rider/visual/MultiWorldHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/WorldLayers.h"

namespace game {

namespace {

void MoveParts(const std::vector<engine::Ref<engine::Transform>>& parts, int layer) {
    if (layer < 0) {
        return;  // the layer is not defined (logged by WorldLayers)
    }
    for (const engine::Ref<engine::Transform>& part : parts) {
        if (engine::Transform* transform = part.Get()) {
            transform->GetGameObject().SetLayerRecursively(layer);
        }
    }
}

}  // namespace

void MultiWorldHelper::SetWorldLayers(const IPlayerSeat* player) {
    SetWorldLayers(player != nullptr ? player->PlayerId() : -1);
}

void MultiWorldHelper::SetWorldLayers(int playerId) {
    // Interface parts move first, so a part in both lists ends on the world layer.
    MoveParts(uiWorldParents, WorldLayers::GetWorldUILayer(playerId));
    MoveParts(worldParents, WorldLayers::GetWorldLayer(playerId));
}

}  // namespace game
