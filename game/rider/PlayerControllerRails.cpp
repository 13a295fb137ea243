// The rider on a rail: taking it from the ground probe, the pull toward its line, the push
// along it, the balance against the wobble and the charge it earns; and the air assist that
// steers a rider flying over a rail onto it.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MathOps.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/GroundProbe.h"

namespace game {

using engine::Vec3;
namespace M = engine::MathOps;

// Needs a probe that hit something, since the collider is used without a null check. The rail's
// orientation is read from the rigidbody's object when the collider has one, otherwise from the
// collider's own object.
void PlayerController::TakeRail(const GroundProbeResult& probe) {
    _isRailing = true;
    if (!_wasRailing) {
        // The first step on a rail counts as a landing.
        _isGrounded = false;
    }
    _currentRailRb = probe.collider->AttachedRigidbody();
    const engine::GameObject& railObject =
        _currentRailRb ? _currentRailRb->GetGameObject() : probe.collider->GetGameObject();
    // The normal is the rail's up axis, not a value from the probe's hit, so it does not depend on
    // where the rail was touched.
    _rayNormal = railObject.GetTransform().Up();
    // Any other collider shape leaves _railPlane as it was.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(probe.collider)) {
        _railPlane.RefreshFrom(*box);
    }
}

// Only ever raises _railAssistActive; a miss returns early and leaves the flag and the rail plane
// untouched.
void PlayerController::StepRailAssistProbe() {
    const PlayerControllerConfig& c = Config();
    const RiderGroundLayers& layers = RiderGroundLayers::Get();
    engine::CastHit hit;
    const auto& physics = GetScene().GetOrAddSystem<engine::PhysicsScene>();
    if (!physics.SphereCastFirstHitIn(_rb->Position(), c.railAssistWidth, -engine::kVecUp,
                                      c.railAssistDistance, layers.mask, engine::Layers::Bit(layers.rail),
                                      hit)) {
        return;
    }
    _railAssistActive = true;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(hit.collider)) {
        _railPlane.RefreshFrom(*box);
    }
}

void PlayerController::StepRailing(float fixedDt) {
    const PlayerControllerConfig& c = Config();
    const engine::Quat rotation = _stepRotation;
    const Vec3 right = rotation * engine::kVecRight;
    const Vec3 up = rotation * engine::kVecUp;
    const Vec3 forward = rotation * engine::kVecForward;
    float x = glm::dot(_horizontalPush, right);
    const float y = glm::dot(_horizontalPush, up);
    float z = glm::dot(_horizontalPush, forward);
    // Moving against the board's forward axis counts as goofy, and a standstill does not. Set
    // before the plane is shifted, which depends on it.
    _goofy = z < 0.0f;
    if (_rail.Lost()) {
        x += _rail.balance * c.railAssistSpeed;  // slides off sideways
        _horizontalPush = right * x + up * y + forward * z;
        return;
    }
    // The shift comes first so that the pull already aims at the line moved by the balance.
    _railPlane.ShiftByBalance(_rail.balance, _goofy);
    _horizontalPush = _railPlane.Pull(c, _horizontalPush, _rb->Position());
    if (glm::dot(_horizontalPush, _horizontalPush) > 0.0f) {
        // Measured again because the pull has changed the push. The sign makes the acceleration
        // follow the travel: with z at -4, a step of 0.02 and an acceleration of 5, the push gains
        // -0.1 along forward.
        z = glm::dot(_horizontalPush, forward);
        _horizontalPush += forward * (fixedDt * M::Sign(z) * c.lateralAirAcceleration);
    }
}

void PlayerController::StepRailBalance(float dt) {
    // Every other case settles, including a rider whose _isGrounded TakeRail has just cleared.
    if (_isRailing && !_movementDisabed && _isGrounded && !_rail.Lost()) {
        _rail.Wobble(Config(), dt, TurnInput(), _goofy, _random);
    } else {
        _rail.Settle(Config(), dt, _isRailing);
    }
}

void PlayerController::StepRailCoolness(float dt) {
    if (!_isRailing) {
        return;
    }
    const PlayerControllerConfig& c = Config();
    // Leaning to either side earns alike, as the curve is read at the absolute balance. With dt
    // 0.02, a curve value of 2 and a rate of 0.5 the charge moves 0.02 closer to its maximum and
    // stops there.
    _pendingBoostChargeLevel = M::MoveTowards(
        _pendingBoostChargeLevel, c.maxBonusChargeLevel,
        dt * c.railDangerCoolnessMultiplierCurve.Evaluate(std::abs(_rail.balance)) * c.railCoolnessPerSecond);
}

}  // namespace game
