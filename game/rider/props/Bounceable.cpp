/*
 * Reports each rider contact as a smash, with no test of speed or earlier hits, and then spawns
 * the effect if one is set.
 */
#include "game/rider/props/Bounceable.h"

#include "engine/core/MathOps.h"
#include "game/rider/props/PropRider.h"
#include "game/services/PoolsManager.h"

namespace game {

void Bounceable::OnCollisionEnter(const engine::Collision& collision) {
    if (IPropRider* rider = FindPropRider(collision)) {
        HandleRiderContact(*rider);
    }
}

void Bounceable::HandleRiderContact(IPropRider& rider) {
    rider.SmashObstacle(this);
    if (collisionFx == nullptr) {
        return;
    }
    const engine::Transform& at = fxPoint ? *fxPoint : GetTransform();
    // The view direction is vertical, so forward serves as the up hint; a vertical hint would be
    // parallel to it and leave the roll undefined.
    const engine::Quat facingDown = engine::MathOps::Look(-engine::kVecUp, engine::kVecForward);
    if (engine::GameObject* fx = PooledSpawn(collisionFx, at.Position(), facingDown)) {
        fx->GetTransform().SetLocalScale(engine::Vec3(c_fxScale));
    }
}

}  // namespace game
