/*
 * Weighs a rider's contact and, if it is hard enough, runs the break in a fixed order: the smash
 * is reported, the rider is slowed, and the obstacle is replaced by debris and an effect. Contacts
 * that are too weak change nothing. The threshold is kept both plain, for the speed loss, and
 * squared, for the test.
 */
#include "game/rider/props/Destructable.h"

#include "engine/core/MathOps.h"
#include "game/rider/props/ObstacleImpact.h"
#include "game/rider/props/PropRider.h"
#include "game/services/PoolsManager.h"

namespace game {

void Destructable::Awake() {
    SetMinimumImpactVelocity(minimumImpactVelocity);
}

void Destructable::SetMinimumImpactVelocity(float value) {
    minimumImpactVelocity = value;
    // Squared once here so that contacts compare squared lengths without a root: 5 becomes 25.
    // Both values must change together.
    _sqImapctVel = value * value;
}

void Destructable::OnCollisionEnter(const engine::Collision& collision) {
    if (IPropRider* rider = FindPropRider(collision); rider != nullptr && collision.contactCount > 0) {
        const engine::ContactPoint& contact = collision.FirstContact();
        HandleRiderContact(*rider, contact.point, contact.normal);
    }
}

void Destructable::HandleRiderContact(IPropRider& rider, const engine::Vec3& contactPoint,
                                      const engine::Vec3& contactNormal) {
    if (!_alive) {
        return;
    }
    // Read before the smash is reported, so the test and the new speed rest on the same horizontal
    // motion.
    const engine::Vec3 push = rider.GetHorizontalPush();
    const ObstacleImpact hit = ObstacleImpact::From(contactNormal, push);
    if (!hit.Breaks(_sqImapctVel, rider.IsRailing())) {
        return;
    }
    rider.SmashObstacle(this);
    // A rider going 8 straight into the obstacle with a minimum of 5 keeps 3; one going exactly 5
    // loses all of it.
    rider.SetDirectionalSpeed(hit.VelocityAfter(push, rider.GetVerticalPush(), minimumImpactVelocity));
    DestroyObstacle(contactPoint, hit.direction);
}

void Destructable::DestroyObstacle(const engine::Vec3& contactPoint, const engine::Vec3& direction) {
    // Cleared before the event is raised, so a contact caused by a handler cannot break the
    // obstacle a second time.
    _alive = false;
    onDestroy.Raise();
    const engine::Transform& self = GetTransform();
    PooledSpawn(destroyedObject, self.Position(), self.Rotation());
    // A purely vertical contact has no flat direction to look along, so the obstacle's own
    // rotation is used.
    const engine::Quat facing =
        direction == engine::Vec3(0.0f) ? self.Rotation() : engine::MathOps::Look(direction);
    PooledSpawn(fxToSpawnOnImpact, contactPoint, facing);
    engine::Destroy(rootObjectToDestroy ? rootObjectToDestroy.Get() : &GetGameObject());
}

}  // namespace game
