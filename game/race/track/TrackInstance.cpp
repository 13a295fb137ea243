/*
 * Looks a scene's track up by its root object's name, so that name must stay "Track".
 */
#include "game/race/track/TrackInstance.h"

#include "engine/core/Scene.h"

namespace game {

TrackInstance* TrackInstance::Find(const engine::Scene& scene) {
    engine::GameObject* root = scene.Find("Track");
    return root != nullptr ? root->GetComponent<TrackInstance>() : nullptr;
}

}  // namespace game
