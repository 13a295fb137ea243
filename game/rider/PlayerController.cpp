/*
 * Moves a rider over snow, along rails and through the air. Update works per frame on charges,
 * boost, steering rate, animation, camera and tricks; FixedUpdate turns the boost and steering
 * rate into velocity and rotation on the rigid body. A moving rider's physics step runs in a fixed
 * order: probe the ground, steer on snow or follow the push on a rail or in the air, cap the
 * speed, write the rotation, then apply gravity and write the velocity. Both do nothing without a
 * config, and the physics step also needs a body.
 */
#include "game/rider/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TransformsCollection.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/CourseWay.h"
#include "game/rider/movement/GroundMotion.h"
#include "game/rider/movement/GroundProbe.h"
#include "game/rider/staging/RiderLooks.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

namespace {

Vec3 Flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

// One registry serves all riders and is created on first use. Awake adds a rider's collider and
// OnDestroy takes it out again, so a lookup doesn't lead to a destroyed rider.
engine::ColliderRegistry<PlayerController>& PlayerController::ControllerColliderCache() {
    static engine::ColliderRegistry<PlayerController> cache;
    return cache;
}

PlayerController* PlayerController::GetControllerFromCollider(const engine::Collider* collider) {
    return ControllerColliderCache().Find(collider);
}

double PlayerController::PhysicsTime() const {
    return GetClock().FixedTime();
}

// ---------------------------------------------------------------- lifecycle

void PlayerController::Awake() {
    RiderGroundLayers::Get();
    _rb = GetComponent<engine::Rigidbody>();
    if (_rb) {
        // Kept so that SetIsKinematic can restore these constraints when the body is handed back
        // to physics.
        _defaultConstraints = _rb->Constraints();
    }
    _transformsCollection = GetGameObject().GetComponentInChildren<TransformsCollection>(true);
    if (geoAnim) {
        _animEventSub = geoAnim->OnEvent.Subscribe([this](std::string_view name) { OnAnimEvent(name); });
    }
    _railPlane.Clear();
    // The first collider that is not a trigger stands for the rider; further ones are not
    // registered here, so a lookup by them doesn't find it through this loop.
    for (engine::Collider* collider : GetGameObject().GetComponents<engine::Collider>()) {
        if (!collider->IsTrigger()) {
            _myColldier = collider;
            ControllerColliderCache().Register(*collider, *this);
            break;
        }
    }
    if (config == nullptr) {
        engine::Log::Error("Rider '" + Name() + "' has no tuning; it will not move");
    }
    if (!_rb) {
        engine::Log::Error("Rider '" + Name() + "' has no rigid body; it will not move");
    }
}

void PlayerController::OnDestroy() {
    if (engine::Collider* collider = _myColldier.Get()) {
        ControllerColliderCache().Unregister(*collider);
    }
    OnDestroyController();
    if (_snowTrail) {
        engine::Destroy(_snowTrail.Get());
    }
}

// Landing and jump events have one name per stance, and the one matching the current stance acts.
// If both fire for the same landing, OnLand still runs once. Landing events are ignored on a rail.
void PlayerController::OnAnimEvent(std::string_view name) {
    if (name == "ResetAction") {
        SetAction(false);
    } else if (name == "SitSequenceOver") {
        SetMovementDisabed(false);
        _seatedOverride = false;
    } else if ((name == "HitGroundSound" && !_goofy) || (name == "HitGroundSoundGoofy" && _goofy)) {
        if (!_isRailing) {
            OnLand(true);
        }
    } else if ((name == "JumpSound" && !_goofy) || (name == "JumpSoundGoofy" && _goofy)) {
        OnStartJump();
    }
}

// ---------------------------------------------------------------- inputs and state

void PlayerController::SetTurnInput(float value) {
    _inputTurn = std::clamp(value, -1.0f, 1.0f);
}

void PlayerController::SetBoostInput(bool value) {
    // The conditions are checked at the moment of the call: a press during a fall is stored as no
    // boost, not kept for later.
    _inputBoost = value && !HasFailedLanding() && !MovementDisabed();
}

void PlayerController::SetHasFailedLanding(bool value) {
    SetAnimFlag("Fail", value);
    _failedLanding = value;
}

// Repeated calls with the same value return early, so OnMovementStatusChange hears of real changes
// alone, and by then the new value is stored. Enabling also returns the body to physics and ends
// the forced idle pose; disabling doesn't make the body kinematic, so a stopped rider can still
// slide to rest in StepStoppedOrFallen.
void PlayerController::SetMovementDisabed(bool value) {
    if (value == _movementDisabed) {
        return;
    }
    SetAnimFlag("MovementDisabled", value);
    if (value) {
        _isGrounded = false;
    } else {
        SetIsKinematic(false);
        SetForcedIdlePose(false);
    }
    _movementDisabed = value;
    OnMovementStatusChange(!value);
    if (!value) {
        SetPowerupBoxesVisible(true);
    }
}

bool PlayerController::IsKinematic() const {
    return _rb && _rb->IsKinematic();
}

// The body is stopped before it becomes kinematic, so it keeps no old speed. Its constraints are
// lifted meanwhile, and those saved in Awake come back with physics.
void PlayerController::SetIsKinematic(bool value) {
    engine::Rigidbody* body = _rb.Get();
    if (body == nullptr) {
        return;
    }
    if (value) {
        body->SetVelocity(Vec3(0.0f));
    }
    body->SetIsKinematic(value);
    body->SetConstraints(value ? engine::kConstraintsNone : _defaultConstraints);
}

void PlayerController::SetForcedIdlePose(bool value) {
    _forcedIdlePose = value;
    SetAnimFlag("ForcedIdle", value);
}

void PlayerController::SetAction(bool value) {
    _action = value;
    SetAnimFlag("Action", value);
}

engine::Transform* PlayerController::CameraInstance() const {
    return _cameraman ? _cameraman->myCam.Get() : nullptr;
}

engine::Transform* PlayerController::CameraInstanceUI() const {
    return _cameraman ? _cameraman->myUICam.Get() : nullptr;
}

// ---------------------------------------------------------------- read-outs

float PlayerController::GetBonusSpeedChargeValue() const {
    return _bonusChargeLevel / Config().maxBonusChargeLevel;
}

float PlayerController::GetTotalBonusSpeedChargeValue() const {
    return M::InverseLerp(0.0f, Config().maxBonusChargeLevel, _pendingBoostChargeLevel);
}

float PlayerController::GetCompoundBonusSpeedChargeValue() const {
    return M::InverseLerp(0.0f, Config().maxBonusChargeLevel, _bonusChargeLevel + _pendingBoostChargeLevel);
}

float PlayerController::GetCurrentHorizontalSpeedValue() const {
    return HorizontalSpeedValue(_hPushMagnitude);
}

float PlayerController::GetCurrentBoostedHorizontalSpeedValue() const {
    return BoostedHorizontalSpeedValue(_hPushMagnitude);
}

float PlayerController::GetCurrentTrickCompletenessRatio() const {
    return _air.TrickCompleteness(_currentTrick, _isGrounded);
}

// The share of the pose still to run: 0.5 s into a 2 s pose gives 1 - 0.25 = 0.75. Update drops
// the pose once its time exceeds the duration.
float PlayerController::GetRemainingPoseValue() const {
    if (_currentPose == nullptr || _boxes.PoseBoxArriving()) {
        return 0.0f;
    }
    return 1.0f - _poseTime / _currentPose->poseData.duration;
}

Vec3 PlayerController::GetDirectionalSpeed() const {
    return _rb ? _rb->Velocity() : Vec3(0.0f);
}

// For a moving rider the next physics step reads the horizontal part back from the body as its
// push, and StepGravity carries the vertical part on. The requested velocity is returned even
// without a body.
Vec3 PlayerController::SetDirectionalSpeed(const Vec3& velocity) {
    if (_rb) {
        _rb->SetVelocity(velocity);
    }
    return velocity;
}

void PlayerController::ForceMove(const Vec3& direction) {
    if (_rb) {
        _rb->MovePosition(_rb->Position() + direction);
    }
}

// A negative value drains the charge. With a maximum of 10, adding 3 to a level of 9 gives 10, and
// the new level is returned.
float PlayerController::AddChargeValue(float value) {
    _bonusChargeLevel = std::clamp(_bonusChargeLevel + value, 0.0f, Config().maxBonusChargeLevel);
    return _bonusChargeLevel;
}

void PlayerController::SmashObstacle(IHittable* hittable) {
    // Runs before the null check, so the hook has to cope with a null obstacle.
    OnObstacleSmahsed(hittable);
    if (hittable != nullptr) {
        AddChargeValue(hittable->CoolnessFromHit());
    }
}

// ---------------------------------------------------------------- per-frame step

void PlayerController::Update(float dt) {
    if (config == nullptr) {
        return;
    }
    if (_currentPose != nullptr) {
        _poseTime += dt;
        if (_poseTime > _currentPose->poseData.duration) {
            DropPose();
        }
    }
    // Taken before StepCharges moves _curBoost, so the animation gets the boost ratio this frame
    // started with.
    const float boostRatio = _curBoost / Config().boostExtraMaxVelocity;
    StepCharges(dt);
    StepRailBalance(dt);
    RiderAnimationDrive::OrientModel(*this, GetTransform(), _trackNormal);
    StepAnimationValues(dt, boostRatio);
    StepAirPose(dt);
    StepCamera();
    StepTricksAndSpins(dt);
    StepRailCoolness(dt);
}

void PlayerController::StepCharges(float dt) {
    const PlayerControllerConfig& c = Config();
    // Boost and steering stop at once, but the bonus charge is left as it is and doesn't decay
    // while movement is disabled.
    if (_movementDisabed) {
        _curBoost = 0.0f;
        _curRotVel = 0.0f;
        return;
    }
    const float boostRatio = _curBoost / c.boostExtraMaxVelocity;
    _bonusChargeLevel = M::MoveTowards(_bonusChargeLevel, 0.0f, dt * c.bonusSpeedChargeDecay);
    const float bonusTarget = _bonusChargeLevel > 0.0f
                                  ? c.maxBonusSpeed * c.bonusVelocityPerChargeLevel.Evaluate(
                                                          _bonusChargeLevel / c.maxBonusChargeLevel)
                                  : 0.0f;
    // The charge decays first and sets the speed to aim for; the bonus speed then follows at its
    // own rate. With an acceleration of 5 and a 0.1 s frame it moves by at most 0.5, so spending
    // the charge doesn't cut the speed abruptly.
    _curBonusSpeed = M::MoveTowards(_curBonusSpeed, bonusTarget, dt * c.bonusSpeedAcceleration);
    // A rail gives full boost without any input, while on snow the boost has to be held. In the
    // air the target is zero and the boost fades.
    const float boostTarget = (BoostInput() && IsGrounded()) || IsRailing() ? c.boostExtraMaxVelocity : 0.0f;
    _curBoost = M::MoveTowards(_curBoost, boostTarget, dt * c.boostExtraMaxAcceleration);
    _curRotVel = GroundMotion::SteerRate(c, _curRotVel, TurnInput(), boostRatio, dt);
}

void PlayerController::StepAnimationValues(float dt, float boostRatio) {
    RiderAnimationDrive::Frame frame;
    frame.grounded = IsGrounded();
    frame.railing = IsRailing();
    frame.railAssist = _railAssistActive;
    frame.movementDisabled = MovementDisabed();
    frame.goofy = _goofy;
    frame.railBalance = _rail.balance;
    frame.horizontalPush = _horizontalPush;
    frame.verticalVelocity = _verticalVelocity;
    frame.groundHeight = _groundHeight;
    frame.horizontalSpeedValue = GetCurrentHorizontalSpeedValue();
    frame.boostRatio = boostRatio;
    _drive.Step(*this, GetTransform(), frame, dt);
}

void PlayerController::StepCamera() {
    Cameraman* camera = _cameraman.Get();
    if (camera == nullptr) {
        return;
    }
    camera->SetSpeedValue(_bonusChargeLevel / Config().maxBonusChargeLevel);
    float slope = M::Angle(engine::kVecUp, _trackNormal);
    // Airborne riders add a look-down angle to the slope: a 20 degree slope, a maxFallLookAngle of
    // 30 and a curve value of 0.5 give 35.
    if (!_isGrounded) {
        slope += maxFallLookAngle *
                 fallLookAngleCurve.Evaluate(RiderAnimationDrive::VerticalValue(*this, _verticalVelocity));
    }
    camera->SetSlopeXAngle(slope);
}

void PlayerController::LateUpdate(float /*dt*/) {
    if (config == nullptr) {
        return;
    }
    // The trail strip itself belongs to the rider effects; the rider only says whether one is open.
    const bool drawing =
        _isGrounded && !_isRailing && !_failedLanding && (!_movementDisabed || !_forcedIdlePose);
    if (!drawing) {
        _lastTrailIdx = -1;
    }
}

// ---------------------------------------------------------------- physics step

void PlayerController::FixedUpdate(float fixedDt) {
    engine::Rigidbody* body = _rb.Get();
    if (config == nullptr || body == nullptr) {
        return;
    }
    // Rail contact is rebuilt on each step: unless the probe finds the rail again, the rider is
    // off it. _wasRailing keeps the last answer, which wasOnSnow needs because _isRailing is
    // already cleared by then.
    _wasRailing = _isRailing;
    _isRailing = false;
    _railAssistActive = false;
    // Turns are gathered in _stepRotation, each building on the one before, and reach the body in
    // a single MoveRotation at the end.
    _stepRotation = body->Rotation();
    _rotationChanged = false;
    // Both later exits clear this flag; a new early return below has to do the same.
    _inPhysicsStep = true;

    if (_movementDisabed || _failedLanding) {
        _curBonusSpeed = 0.0f;
        _curBoost = 0.0f;
        _curSlopeBoost = 0.0f;
        // A kinematic body is moved from elsewhere, so the step ends before any velocity or
        // gravity is written to it.
        if (body->IsKinematic()) {
            _hPushMagnitude = 0.0f;
            _inPhysicsStep = false;
            return;
        }
        StepStoppedOrFallen(fixedDt);
    } else {
        const PlayerControllerConfig& c = Config();
        // What the last step set, before the world had its say, and whether it was on the snow then.
        const Vec3 pushed = _horizontalPush;
        const bool wasOnSnow = _isGrounded && !_isRailing && !_wasRailing;
        // Starting from the body's own velocity lets collisions slow or turn the rider. The old
        // push stays in pushed, so Glance can compare the two.
        _horizontalPush = Flat(body->Velocity());
        // Runs before the probe, so it uses the ground normal left by the previous step.
        _curSlopeBoost = M::MoveTowards(_curSlopeBoost, GroundMotion::SlopeBoostTarget(c, _rayNormal),
                                        fixedDt * c.boostExtraMaxAcceleration);
        StepGroundProbe();
        // Eases toward the probed normal to soften edges in the ground: a lerp speed of 10 and a
        // 0.02 s step cover 0.2 of the way.
        _trackNormal =
            M::SafeNormalize(M::Slerp(_trackNormal, _rayNormal, fixedDt * c.groundNormalLerpSpeed));
        if (_isGrounded && !_isRailing) {
            const float glance = _slopeSettle.Glance(c, pushed, body->Velocity(), wasOnSnow, _horizontalPush,
                                                     _stepRotation, _goofy, _trackNormal, fixedDt);
            if (glance != 0.0f) {
                _stepRotation = M::AngleAxis(glance * fixedDt, engine::kVecUp) * _stepRotation;
                _rotationChanged = true;
            }
            StepOnSnow(fixedDt);
        } else {
            if (_isRailing) {
                StepRailing(fixedDt);
            } else if (_railAssistActive && !RailBalance::IsLost(_rail.balance) && !_currentRailRb) {
                // The pull applies while the assist is active, the balance is not lost and no rail
                // body is still held.
                _horizontalPush = _railPlane.Pull(c, _horizontalPush, body->Position());
            }
            TurnTowardPush(fixedDt);
        }
        StepSpeedCap(fixedDt);
    }
    if (_rotationChanged) {
        body->MoveRotation(_stepRotation);
    }
    // Has to come last: it writes the finished push to the body, and a moving rider's next step
    // reads its push back from there, so a later change to _horizontalPush would be lost.
    StepGravity(fixedDt);
    _inPhysicsStep = false;
}

void PlayerController::StepStoppedOrFallen(float fixedDt) {
    const PlayerControllerConfig& c = Config();
    const Vec3 flat = Flat(_rb->Velocity());
    // Takes the body's speed when it is no greater than the push, so an impact can slow a stopped
    // or fallen rider but not speed it up: with a push of 4, a body speed of 2 is taken and one of
    // 6 is ignored.
    if (glm::length(flat) <= glm::length(_horizontalPush)) {
        _horizontalPush = flat;
    }
    if (_failedLanding) {
        const Vec3 flatNormal = Flat(_trackNormal);
        // The flat part of the normal points downhill, and a fallen rider is turned that way,
        // backward when goofy. On level ground it has no length and can't be normalized, so the
        // rotation is left alone.
        if (glm::dot(flatNormal, flatNormal) > 1e-12f) {
            _failOrientation = M::Look(glm::normalize(flatNormal) * (_goofy ? -1.0f : 1.0f), engine::kVecUp);
            _stepRotation = M::Slerp(_stepRotation, _failOrientation, fixedDt * c.failSlowdownSpeed);
            _rotationChanged = true;
        }
        _horizontalPush = M::SmoothDamp(_horizontalPush, Vec3(0.0f), _refFailSlowdownVel,
                                        c.failPoseTransitionTime, fixedDt, c.failSlowdownSpeed);
    } else {
        _horizontalPush = M::SmoothDamp(_horizontalPush, Vec3(0.0f), _refFailSlowdownVel,
                                        c.failPoseTransitionTime, fixedDt);
    }
    _hPushMagnitude = glm::length(_horizontalPush);
    // A stopped rider eases upright, but a fallen one keeps the slope's normal, since its downhill
    // direction is taken from it.
    if (!_failedLanding) {
        _trackNormal =
            M::SafeNormalize(M::Slerp(_trackNormal, engine::kVecUp, fixedDt * c.groundNormalLerpSpeed));
    }
}

void PlayerController::StepGroundProbe() {
    const PlayerControllerConfig& c = Config();
    // Just after a jump the probe could still reach the snow and end the jump at once, so the
    // rider counts as airborne until jumpSafeNotGroundedTime has passed. The probe is skipped, so
    // _rayNormal and _groundHeight keep their last values.
    if (PhysicsTime() - _lastJumpTime < c.jumpSafeNotGroundedTime) {
        SetIsGrounded(false);
    } else {
        // Reset first, so a probe that hits nothing leaves the normal pointing straight up.
        _rayNormal = engine::kVecUp;
        const GroundProbeResult probe = ProbeGround(GetScene().GetOrAddSystem<engine::PhysicsScene>(),
                                                    _rb->Position(), c, RiderGroundLayers::Get());
        if (probe.hit) {
            _rayNormal = probe.rayNormal;
            _groundHeight = probe.groundHeight;
            if (probe.grounded) {
                if (probe.onRail) {
                    TakeRail(probe);
                } else if (_currentRailRb) {
                    // Stepping off a rail onto snow counts as a landing: it banks the charge.
                    _isGrounded = false;
                    _currentRailRb = nullptr;
                }
            }
        } else {
            // One unit past the probe's distance, for instance 6 when maxRayToGroundDistance is 5,
            // so the height reads as out of reach.
            _groundHeight = c.maxRayToGroundDistance + 1.0f;
        }
        SetIsGrounded(probe.grounded);
    }
    // The assist looks for a rail once the rider is known to be on neither snow nor rail, so it
    // has to follow the probe.
    if (!_isGrounded && !_isRailing) {
        StepRailAssistProbe();
    }
}

void PlayerController::StepOnSnow(float fixedDt) {
    const PlayerControllerConfig& c = Config();
    // Steered, the board turns at the steering rate; left alone, the slope turns it the way down: along
    // the course on its running surface, down the fall line elsewhere (off the banks, back onto it).
    Vec3 wayDown(0.0f);
    // Without a course, or where it has no direction to give, wayDown stays zero and the board
    // settles by the fall line.
    if (ICourseWay* course = GetComponent<ICourseWay>()) {
        wayDown = course->WayDownAt(GetTransform().Position()).value_or(Vec3(0.0f));
    }
    const float turnRate =
        _curRotVel + _slopeSettle.Step(c, TurnInput() != 0.0f, glm::length(_horizontalPush), _stepRotation,
                                       _goofy, _trackNormal, wayDown, fixedDt);
    // The rate is scaled by the step, so 90 over 0.02 s turns the board by 1.8. Multiplying from
    // the left turns it about the world's up axis, not the board's own.
    _stepRotation = M::AngleAxis(turnRate * fixedDt, engine::kVecUp) * _stepRotation;
    _rotationChanged = true;
    _horizontalPush = GroundMotion::DownhillPull(c, _horizontalPush, _trackNormal, fixedDt);
    // Carving comes after the turn and the downhill pull, so it works on the new heading and
    // speed. It can also change the stance, which later turns in the air use for their facing.
    const GroundMotion::CarveResult carve =
        GroundMotion::Carve(c, _horizontalPush, _stepRotation, _curBoost / c.boostExtraMaxVelocity, fixedDt,
                            _trackNormal, TurnInput() != 0.0f);
    _horizontalPush = carve.push;
    _perpendicularDragValue = carve.dragValue;
    _goofy = carve.goofy;
}

void PlayerController::TurnTowardPush(float fixedDt) {
    // A push of almost no length has no direction, so the rider keeps its rotation.
    if (glm::dot(_horizontalPush, _horizontalPush) <= 1e-12f) {
        return;
    }
    _flyOrientation = M::Look(glm::normalize(_horizontalPush) * (_goofy ? -1.0f : 1.0f), engine::kVecUp);
    // This shares failSlowdownSpeed with the fall, so tuning how a fallen rider turns also changes
    // turning in the air and on rails.
    _stepRotation = M::Slerp(_stepRotation, _flyOrientation, fixedDt * Config().failSlowdownSpeed);
    _rotationChanged = true;
}

void PlayerController::StepSpeedCap(float fixedDt) {
    const PlayerControllerConfig& c = Config();
    if (_isGrounded) {
        const float cap = GroundMotion::SpeedCap(c, _isRailing, _curSlopeBoost, _curBonusSpeed);
        // Speed above the cap is eased off, not cut: with a cap of 20, a push of 24 heads for 20
        // over several steps, while a slower push is its own target. In the air no cap applies.
        // The damping state is shared with StepStoppedOrFallen, so braking carries over between
        // the two.
        _horizontalPush = M::SmoothDamp(_horizontalPush, M::ClampMagnitude(_horizontalPush, cap),
                                        _refFailSlowdownVel, c.failPoseTransitionTime, fixedDt);
    }
    _hPushMagnitude = glm::length(_horizontalPush);
}

void PlayerController::StepGravity(float fixedDt) {
    const PlayerControllerConfig& c = Config();
    float vy = _rb->Velocity().y;
    // Falling gravity also applies on a rail and during rail assist, even while the rider is
    // moving upward.
    const float g = vy < 0.0f || _isRailing || _railAssistActive ? c.gravityFalling : c.gravityJumping;
    // Gravity and maxFallSpeed have to be negative here, as max acts as a floor: at -29.9 with
    // gravity -20 and a 0.02 s step the speed would be -30.3, and a maxFallSpeed of -30 holds it
    // at -30.
    vy = std::max(vy + fixedDt * g, c.maxFallSpeed);
    _verticalVelocity = vy;
    _rb->SetVelocity(_horizontalPush + engine::kVecUp * vy);
}

}  // namespace game
