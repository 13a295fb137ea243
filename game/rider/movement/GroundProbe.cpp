/*
 * Finds the ground under a rider with one downward ray and reports its height, its normal and
 * whether it is a rail. RiderGroundLayers::Get supplies the layers the ray may hit, and
 * ColliderLayer decides which layer a hit counts as.
 */
#include "game/rider/movement/GroundProbe.h"

#include "engine/core/Layers.h"
#include "engine/core/MathOps.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace game {

const RiderGroundLayers& RiderGroundLayers::Get() {
    static RiderGroundLayers layers;
    // Looked up until all three exist, so a rider created before the track names them still finds them later.
    if (layers.mask == 0 || layers.track < 0 || layers.ramp < 0 || layers.rail < 0) {
        layers.track = engine::Layers::NameToLayer("Track");
        layers.ramp = engine::Layers::NameToLayer("Ramp");
        layers.rail = engine::Layers::NameToLayer("Rail");
        layers.mask = engine::Layers::Bit(layers.track) | engine::Layers::Bit(layers.ramp) |
                      engine::Layers::Bit(layers.rail);
    }
    return layers;
}

// The rigidbody's layer wins over the collider's own, so a child collider counts as the body it
// belongs to.
int ColliderLayer(const engine::Collider& collider) {
    const engine::Rigidbody* body = collider.AttachedRigidbody();
    return body != nullptr ? body->GetGameObject().Layer() : collider.GetGameObject().Layer();
}

GroundProbeResult ProbeGround(const engine::PhysicsScene& physics, const engine::Vec3& position,
                              const PlayerControllerConfig& config, const RiderGroundLayers& layers) {
    GroundProbeResult result;
    engine::CastHit hit;
    // The ray starts one unit above the position and is one unit longer, so it still reaches
    // maxRayToGroundDistance below it. Ground slightly above the position is found too and gives a
    // negative height.
    if (!physics.Raycast(position + engine::kVecUp, -engine::kVecUp, config.maxRayToGroundDistance + 1.0f,
                         layers.mask, hit)) {
        return result;
    }
    result.hit = true;
    result.collider = hit.collider;
    // Limits the lean: a surface tilted 70 degrees with a limit of 50 yields a normal tilted 50
    // degrees the same way.
    result.rayNormal =
        engine::MathOps::RotateTowards(engine::kVecUp, hit.normal, config.groundNormalMaxAngle);
    result.groundHeight = position.y - hit.point.y;
    result.grounded = result.groundHeight <= config.maxGroundedDistance;
    // A rail below a rider who is too high to be grounded does not count.
    result.onRail = result.grounded && hit.collider != nullptr && ColliderLayer(*hit.collider) == layers.rail;
    return result;
}

}  // namespace game
