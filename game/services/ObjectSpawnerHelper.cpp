/*
 * Passes a template with this component's current position and rotation to PooledSpawn; an unset
 * default or a null template spawns nothing.
 */
#include "game/services/ObjectSpawnerHelper.h"

#include "game/services/PoolsManager.h"

namespace game {

void ObjectSpawnerHelper::SpawnDefaultObjectHere() {
    SpawnObjectHere(defaultObjectToSpawn ? &*defaultObjectToSpawn : nullptr);
}

void ObjectSpawnerHelper::SpawnObjectHere(const engine::Template* objectTemplate) {
    if (objectTemplate != nullptr) {
        PooledSpawn(objectTemplate, GetTransform().Position(), GetTransform().Rotation());
    }
}

}  // namespace game
