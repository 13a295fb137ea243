/*
 * Looks up named places of the loaded track through the map manager's collection. The manager is
 * asked afresh on each call, so no pointer from an earlier track is kept here, and a missing
 * manager or collection is answered rather than assumed away.
 */
#include "game/race/TrackAnchors.h"

#include "engine/core/Transform.h"
#include "game/content/MapManager.h"
#include "game/content/TransformsCollection.h"
#include "game/core/GameManager.h"
#include "game/services/TextFormat.h"

namespace game::TrackAnchors {

engine::Transform* Find(const std::string& name) {
    MapManager* map = MapManager::Instance();
    TransformsCollection* anchors = map ? map->MapTransformsCollection() : nullptr;
    engine::Transform* found = nullptr;
    if (!anchors || !anchors->TryGetTransfom(name, found)) {
        return nullptr;
    }
    return found;
}

engine::Vec3 PositionOrCollection(const std::string& name) {
    MapManager* map = MapManager::Instance();
    TransformsCollection* anchors = map ? map->MapTransformsCollection() : nullptr;
    engine::Transform* found = nullptr;
    if (!anchors) {
        return engine::Vec3{0.0f};
    }
    // The returned flag is not needed: found starts out null, and the pointer itself picks the
    // fallback below.
    anchors->TryGetTransfom(name, found);
    return found ? found->Position() : anchors->GetTransform().Position();
}

std::string SpawnPointName(int slot) {
    return FormatText(GameManager::c_playerSpawnFormat, {std::to_string(slot)});
}

}  // namespace game::TrackAnchors
