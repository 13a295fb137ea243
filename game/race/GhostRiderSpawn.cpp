#include "game/race/GhostRiderSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/ghosts/GhostController.h"
#include "game/race/RiderPresentation.h"
#include "game/race/TrackGuide.h"
#include "game/rider/movement/RiderRig.h"
#include "game/rider/visual/MultiWorldHelper.h"

namespace game {

namespace {
constexpr const char* c_ghostTag = "Ghost";
}  // namespace

GhostController* SpawnGhostRider(engine::Transform& spawnPoint, const PlayerControllerConfig& config,
                                 std::shared_ptr<const GhostData> recording,
                                 std::shared_ptr<const engine::AnimationControllerData> animation) {
    if (!recording) {
        return nullptr;
    }
    GhostController* ghost = nullptr;
    engine::Scene& scene = spawnPoint.GetGameObject().GetScene();
    RiderRig::Create(scene, config, spawnPoint.Position(), spawnPoint.Rotation(), std::move(animation),
                     [&ghost](engine::GameObject& object) -> RiderSetup& {
                         ghost = object.AddComponent<GhostController>();
                         return *ghost;
                     });
    engine::GameObject& object = ghost->GetGameObject();
    object.SetName("Ghost");
    object.SetTag(c_ghostTag);
    if (auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
        capsule->SetIsTrigger(true);
    }
    ghost->SetRecording(std::move(recording));
    ghost->startPos = &spawnPoint;
    // Trick and pose numbers name the entries of the catalogue the race recorded them with.
    if (const TrackGuide* guide = TrackGuide::In(scene)) {
        ghost->compatibleTricks = guide->tricks;
        ghost->compatiblePoses = guide->poses;
    }
    // No part of a race ghost is one player's: it stays on the shared world every camera draws.
    ghost->worldHelper = object.AddComponent<MultiWorldHelper>();
    RiderPresentation::DressGhost(*ghost);
    return ghost;
}

}  // namespace game
