// The rider between leaving the ground and touching it again: jump, trick latch, tricks,
// poses and spins, the model's rotations, the landing judgement and the fall.
#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/physics/Rigidbody.h"
#include "game/rider/PlayerController.h"
#include "game/rider/animation/TrickStyle.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

namespace {

// Compares the short way round to 180 with the short way to 0, so any winding works. At 100
// degrees the distances are 80 and 100, giving true; an exact tie, as at 90 or 270, counts as 0.
bool NearerHalfTurn(float degrees) {
    return std::abs(M::DeltaAngle(degrees, 180.0f)) < std::abs(M::DeltaAngle(degrees, 0.0f));
}

// The nearest of 0 and 180 (0 written as 360).
float NearestHalfTurn(float degrees) {
    return NearerHalfTurn(degrees) ? 180.0f : 360.0f;
}

// The inner fmod keeps the sign of its input, so 360 is added before the second one: -30 becomes
// 330 and 725 becomes 5. The result lies in [0, 360).
float Wrap360(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

}  // namespace

// ---------------------------------------------------------------- latches

bool PlayerController::JumpInput() const {
    return GetClock().Time() - _lastJumpTime < Config().jumpSafeNotGroundedTime;
}

void PlayerController::SetJumpInput(bool value) {
    if (config == nullptr) {
        return;
    }
    // While the rider lies fallen, a held button skips this block and leaves through the next
    // check, so it neither arms nor disarms the jump.
    if (value && !_failedLanding) {
        // Worked out again on each call with the button held. Just after leaving the ground the
        // jump can still be armed, but holding the button in the air beyond that window disarms
        // it.
        _jumpCommandReady = _isGrounded || PhysicsTime() - _groundedTime < Config().jumpSafeNotGroundedTime;
        return;
    }
    if (!_jumpCommandReady || _failedLanding || _movementDisabed) {
        return;  // an armed jump waits while the rider lies or is held
    }
    ExecuteJump();
}

void PlayerController::ExecuteJump() {
    const PlayerControllerConfig& c = Config();
    _lastJumpTime = PhysicsTime();
    _jumpCommandReady = false;
    // Makes the ground contact look long past, so the grace window in SetJumpInput does not arm a
    // second jump in the air. Another grounded report stamps the time afresh.
    _groundedTime = 0.0;
    if (engine::Rigidbody* body = _rb.Get()) {
        const float strength =
            M::Lerp(0.0f, 1.0f, c.jumpForceCurve.Evaluate(_curBoost / c.boostExtraMaxVelocity));
        const Vec3 impulse = GetTransform().Up() * c.jumpVelocity * strength;
        const Vec3 v = body->Velocity();
        // Falling speed is removed before the impulse is added, so it can't eat into the jump,
        // while upward speed is kept. With an impulse of 8 upwards, a vertical speed of -3 becomes
        // 8 and one of 2 becomes 10.
        body->SetVelocity(Vec3(v.x, std::max(0.0f, v.y), v.z) + impulse);
    }
    OnStartJump();
}

void PlayerController::SetTrickInput(bool value) {
    // The button must be seen released once in the air before a press counts, so one held since
    // the ground starts no trick. The latch then stays set for repeated presses until
    // SetIsGrounded clears it at touchdown. Being fallen or held counts as a release.
    if (!value || _failedLanding || _movementDisabed) {
        if (!_isGrounded) {
            _trickCommandReady = true;
        }
        _inputTrick = false;
    } else {
        _inputTrick = _trickCommandReady;
    }
}

// ---------------------------------------------------------------- tricks and poses held

bool PlayerController::AcquireTrick(const TrickConfig* trick) {
    if (trick == nullptr) {
        return false;
    }
    // Dropping first clears the old trick's progress and makes listeners hear OnTrickRemoved for
    // it before OnTrickAcquired for the new one. A null trick has returned by now and leaves the
    // held one alone.
    DropTrick();
    _currentTrick = trick;
    OnTrickAcquired(trick);
    return true;
}

bool PlayerController::AcquireTrick(TrickPowerup& box) {
    if (!AcquireTrick(box.trick)) {
        return false;
    }
    // The box is attached only after the trick is taken, because taking it runs DropTrick, which
    // would drop this box again.
    _boxes.HoldTrickBox(box, trickBoxRoot.Get());
    return true;
}

bool PlayerController::AquirePose(const PoseConfig* pose) {
    if (pose == nullptr) {
        return false;
    }
    // Swapping poses fires OnPoseAquisitionUpdate twice, first with null for the old pose and then
    // with the new one.
    DropPose();
    _currentPose = pose;
    _poseTime = 0.0f;
    OnPoseAquisitionUpdate(pose);
    return true;
}

bool PlayerController::AquirePose(PosePowerup& box) {
    if (!AquirePose(box.pose)) {
        return false;
    }
    // As with tricks, the box comes last because AquirePose drops whatever box is held.
    _boxes.HoldPoseBox(box, poseBoxRoot.Get());
    return true;
}

void PlayerController::DropTrick() {
    _boxes.DropTrickBox();
    if (const TrickConfig* trick = _currentTrick) {
        _trickSuccessPending = false;
        _curTrickTime = 0.0f;
        _usedTrick = false;
        // Fires while _currentTrick is still set, so listeners can read the trick through
        // CurrentTrick(). DropPose does it the other way round and clears the pose before its
        // event.
        OnTrickRemoved(trick);
        _currentTrick = nullptr;
    }
}

void PlayerController::DropPose() {
    _boxes.DropPoseBox();
    if (_currentPose != nullptr) {
        _currentPose = nullptr;
        OnPoseAquisitionUpdate(nullptr);
    }
}

void PlayerController::SetPowerupBoxesVisible(bool visible) {
    _boxes.SetVisible(visible);
}

// ---------------------------------------------------------------- per-frame air work

void PlayerController::StepAirPose(float dt) {
    const PlayerControllerConfig& c = Config();
    // Gaining a pose or trick ends a running shrug at once. Otherwise the early return keeps the
    // shrug on the animator and holds back further OnNoTrickAttempt events until the timer runs
    // out; with the button still held in the air, the attempt then repeats.
    if (_currentPose != nullptr || _currentTrick != nullptr) {
        _noTrickShrugRemainingTime = 0.0f;
    } else if (_noTrickShrugRemainingTime > 0.0f) {
        _noTrickShrugRemainingTime -= dt;
        return;
    }
    int pose = 0;
    if (!_inputTrick || _isGrounded) {
        // A held pose shows without the button once the rider has been airborne long enough, so
        // small bumps don't trigger it. Pressing the button in the air shows it at once.
        const bool longInAir = PhysicsTime() - _groundedTime > c.groundReleaseSafeExtraTime;
        pose = _currentPose != nullptr && longInAir ? _currentPose->poseData.animatorPoseId : 0;
    } else if (_currentPose != nullptr) {
        pose = _currentPose->poseData.animatorPoseId;
    } else {
        pose = _currentTrick != nullptr ? -2 : -1;
    }
    _airPose = pose;
    if (_currentTrick != nullptr) {
        // The body shape of the held trick (a ghost's trick comes from its recording).
        SetAnimInteger("TrickStyle", static_cast<int>(TrickStyleOf(_currentTrick->trickData)));
    }
    SetAnimInteger("AirPose", pose);
    if (pose == -1) {
        _noTrickShrugRemainingTime = noTrickShrugTime;
        OnNoTrickAttempt();
    }
}

void PlayerController::StepTricksAndSpins(float dt) {
    // One of the two branches runs per call, and both work on the same angles and speeds: the
    // first drives them towards the trick, the second eases them back to rest.
    if (!_movementDisabed && _inputTrick && !_isGrounded && _currentTrick != nullptr) {
        StepTrickBranch(dt);
    } else {
        StepNoTrickBranch(dt);
    }
}

void PlayerController::StepTrickBranch(float dt) {
    const PlayerControllerConfig& c = Config();
    const TrickConfig* trick = _currentTrick;
    const TrickConfig::Trick& t = trick->trickData;
    const float mirror = _goofy ? -1.0f : 1.0f;
    _noTrickShrugRemainingTime = 0.0f;

    _zPose = M::SmoothDampAngle(_zPose, t.spinPoseEuler.z, _zPoseRefRetVel, t.poseTransitionInTime, dt,
                                c.poseTransitionMaxSpeed);
    _xPose = M::SmoothDampAngle(_xPose, t.spinPoseEuler.x * mirror, _xPoseRefRetVel, t.poseTransitionInTime,
                                dt, c.poseTransitionMaxSpeed);
    _yPose = M::SmoothDampAngle(_yPose, t.spinPoseEuler.y * mirror, _yPoseRefRetVel, t.poseTransitionInTime,
                                dt, c.poseTransitionMaxSpeed);

    auto spinUp = [&](float current, float target) {
        // A spin still running against the trick is braked at the recovery rate, and the trick's
        // own acceleration takes over from zero. Going from -100 to 300, the part below zero uses
        // spinRecoverAcceleration and the rest spinAcceleration.
        const float rate = current * target >= 0.0f ? t.spinAcceleration : c.spinRecoverAcceleration;
        return M::MoveTowards(current, target, dt * rate);
    };
    _xCurSpinSpeed = spinUp(_xCurSpinSpeed, t.spinLoopSpeeds.x);
    _zCurSpinSpeed = spinUp(_zCurSpinSpeed, t.spinLoopSpeeds.z);
    _yCurSpinSpeed = spinUp(_yCurSpinSpeed, t.spinLoopSpeeds.y);
    // When the trick forbids input spin the target is zero, so spin left from before the trick
    // fades out instead of stopping dead.
    _inputYSpinSpeed = M::MoveTowards(_inputYSpinSpeed,
                                      (t.allowInputAirSpin ? 1.0f : 0.0f) * TurnInput() * c.defaultYSpinSpeed,
                                      dt * c.spinRecoverAcceleration);

    _xSpin = Wrap360(_xSpin + dt * _xCurSpinSpeed * mirror);
    _ySpin = Wrap360(_ySpin + dt * _yCurSpinSpeed);
    _zSpin = Wrap360(_zSpin + dt * _zCurSpinSpeed);
    _yRootSpin = Wrap360(_yRootSpin + dt * _inputYSpinSpeed);
    ApplyRotations();

    if (_curTrickTime < t.duration) {
        // Requiring a positive dt keeps a paused frame from announcing the same start twice. A
        // finished run resets the time to zero, so holding the button starts and announces the
        // trick again.
        if (dt > 0.0f && _curTrickTime == 0.0f) {
            OnNewTrickStart(trick);
        }
        _curTrickTime += dt;
        if (_curTrickTime >= t.duration) {
            // MoveTowards acts as an addition capped at the maximum: with a maximum of 1, a bonus
            // of 0.3 lifts 0.5 to 0.8 but 0.9 only to 1. The charge stays pending until a safe
            // touchdown, and a fall loses it.
            _pendingBoostChargeLevel =
                M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel, t.trickSuccessChargeBonus);
            if (_currentPose != nullptr) {
                _pendingBoostChargeLevel = M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel,
                                                          _currentPose->poseData.trickSuccessChargeBonus);
            }
            OnTrickSuccess(trick, _currentPose, _pendingBoostChargeLevel);
            _curTrickTime = 0.0f;
            // The bonus has just been granted, so the flag must be off or SafeTouchdown would pay
            // it again.
            _trickSuccessPending = false;
            _usedTrick = true;
        } else if (_curTrickTime >= t.successTimeThreshold) {
            // From here a safe landing pays for the unfinished trick. With a duration of 1.0 and a
            // threshold of 0.7, landing at 0.8 earns the bonus and landing at 0.5 does not.
            // Letting go of the button forfeits it, as StepNoTrickBranch clears the flag.
            _trickSuccessPending = true;
        }
    }

    const bool mayGrow = _currentPose != nullptr && t.allowInputAirSpin;
    // Only the turn from player input is passed on; the trick's own loop spins are not counted as
    // spins.
    if (_spin.Add(dt * _inputYSpinSpeed, _inputYSpinSpeed, mayGrow,
                  _currentPose != nullptr ? _currentPose->poseData.halfSpinSuccessChargeBonus : 0.0f)) {
        _usedSpin = true;
    }
}

void PlayerController::StepNoTrickBranch(float dt) {
    const PlayerControllerConfig& c = Config();
    const float out = c.poseTransitionOutTime;
    // Progress drains gradually, so pressing again before it reaches zero resumes the trick
    // partway, without another OnNewTrickStart.
    _curTrickTime = M::SmoothDamp(_curTrickTime, 0.0f, _refRecoverTrickTimeVelocity, out, dt);
    _trickSuccessPending = false;
    _xCurSpinSpeed = M::MoveTowards(_xCurSpinSpeed, 0.0f, dt * c.spinRecoverAcceleration);
    _yCurSpinSpeed = M::MoveTowards(_yCurSpinSpeed, 0.0f, dt * c.spinRecoverAcceleration);
    _zCurSpinSpeed = M::MoveTowards(_zCurSpinSpeed, 0.0f, dt * c.spinRecoverAcceleration);

    // A fallen or held rider is brought back to facing forward, whatever the nearest half turn is,
    // and without the speed limit used below. The target of 360 for _ySpin is the same heading as
    // 0.
    if (_failedLanding || _movementDisabed) {
        _inputYSpinSpeed = 0.0f;
        _ySpin = M::SmoothDampAngle(_ySpin, 360.0f, _ySpinRefRetVel, out, dt);
        _xSpin = M::SmoothDampAngle(_xSpin, 0.0f, _xSpinRefRetVel, out, dt);
        _zSpin = M::SmoothDampAngle(_zSpin, 0.0f, _zSpinRefRetVel, out, dt);
        _yRootSpin = M::SmoothDampAngle(_yRootSpin, 0.0f, _inputYSpinRefSpeed, out, dt);
        _xPose = _yPose = _zPose = 0.0f;
    } else {
        const float maxSpeed = c.poseTransitionMaxSpeed;
        // Turns about the up axis settle at the nearer of forward and backward, so the board may
        // end reversed: 200 eases to 180 and 300 to 360. The x and z angles return to zero.
        _yPose = M::SmoothDampAngle(_yPose, NearestHalfTurn(_yPose), _yPoseRefRetVel, out, dt, maxSpeed);
        _zPose = M::SmoothDampAngle(_zPose, 0.0f, _zPoseRefRetVel, out, dt, maxSpeed);
        _xPose = M::SmoothDampAngle(_xPose, 0.0f, _xPoseRefRetVel, out, dt, maxSpeed);
        _ySpin = M::SmoothDampAngle(_ySpin, NearestHalfTurn(_ySpin), _ySpinRefRetVel, out, dt, maxSpeed);
        _xSpin = M::SmoothDampAngle(_xSpin, 0.0f, _xSpinRefRetVel, out, dt, maxSpeed);
        _zSpin = M::SmoothDampAngle(_zSpin, 0.0f, _zSpinRefRetVel, out, dt, maxSpeed);
        if (TurnInput() != 0.0f) {
            // Until the rider has been airborne for the grace time the target speed is zero, so
            // steering on the snow or over a small bump does not start a spin.
            const bool spinning =
                !_isGrounded && PhysicsTime() - _groundedTime > c.groundReleaseSafeExtraTime;
            const float target = spinning ? TurnInput() * c.defaultYSpinSpeed : 0.0f;
            _inputYSpinSpeed = M::MoveTowards(_inputYSpinSpeed, target, dt * c.spinRecoverAcceleration);
            if (_spin.Add(
                    dt * _inputYSpinSpeed, _inputYSpinSpeed, _currentPose != nullptr,
                    _currentPose != nullptr ? _currentPose->poseData.halfSpinSuccessChargeBonus : 0.0f)) {
                _usedSpin = true;
            }
            _yRootSpin = Wrap360(_yRootSpin + dt * _inputYSpinSpeed);
        } else {
            // Without turn input the board swings on to the nearest half turn by itself. These
            // degrees are not given to _spin, so they earn nothing.
            _yRootSpin = M::SmoothDampAngle(_yRootSpin, NearestHalfTurn(_yRootSpin), _inputYSpinRefSpeed, out,
                                            dt, maxSpeed);
            _inputYSpinSpeed = 0.0f;
        }
    }
    // While the rider is upright on the ground the values keep easing but are not written to the
    // model.
    if (!_isGrounded || _failedLanding) {
        ApplyRotations();
    }
}

void PlayerController::ApplyRotations() {
    if (engine::Transform* t = trickRoot.Get()) {
        t->SetLocalRotation(M::Euler(Vec3(_xSpin, _ySpin, _zSpin)));
    }
    if (engine::Transform* g = geometryRoot.Get()) {
        // This adds to the angles already there, while the other two rotations are absolute. The
        // model's orientation must therefore be set anew before each call, or a pose of 20 degrees
        // would become 40 on the second.
        g->SetLocalEulerAngles(g->LocalEulerAngles() + Vec3(_xPose, _yPose, _zPose));
    }
    if (engine::Transform* s = spinRoot.Get()) {
        s->SetLocalRotation(M::AngleAxis(_yRootSpin, engine::kVecUp));
    }
}

// ---------------------------------------------------------------- landing

void PlayerController::SetIsGrounded(bool value) {
    // Repeated grounded reports refresh the time, so after take-off _groundedTime holds the last
    // moment of contact, which the airtime checks measure from.
    if (value == _isGrounded) {
        if (value) {
            _groundedTime = PhysicsTime();
        }
        return;
    }
    _isGrounded = value;
    if (!value) {
        return;
    }
    _trickCommandReady = false;
    _trailExtraAlpha = trailLandAlphaStart;
    FailedLandingReason reason = FailedLandingReason::none;
    // Must run before _groundedTime is stamped below, since the judgement needs the time spent in
    // the air, and before SafeTouchdown clears the spin it reads from the board.
    const bool safe = CheckSafeLanding(reason);
    _lastFailedLandingReason = reason;
    if (safe) {
        SafeTouchdown();
    } else {
        // Listeners hear of the bad landing while the trick and pose are still held.
        OnLand(false);
        DropTrick();
        DropPose();
        FallAndTumble();
    }
    // Cleared only now because SafeTouchdown asks TrickStarted(), which reads _usedTrick, to
    // decide whether the trick is used up.
    _usedTrick = false;
    _usedSpin = false;
    _groundedTime = PhysicsTime();
}

bool PlayerController::CheckSafeLanding(FailedLandingReason& reason) {
    LandingSituation s;
    s.movementDisabled = _movementDisabed;
    s.railing = _isRailing;
    // The subtraction is done in double and only the small difference is narrowed, so precision
    // does not suffer as the clock grows.
    s.sinceJump = static_cast<float>(PhysicsTime() - _lastJumpTime);
    s.sinceGrounded = static_cast<float>(PhysicsTime() - _groundedTime);
    s.bodyVelocity = _rb ? _rb->Velocity() : Vec3(0.0f);
    s.boardRotation = spinRoot ? spinRoot->Rotation() : GetTransform().Rotation();
    s.trackNormal = _trackNormal;
    return JudgeLanding(Config(), s, reason);
}

void PlayerController::SafeTouchdown() {
    const PlayerControllerConfig& c = Config();
    // After a spin the rider rides on the way the board faces.
    const Quat board = spinRoot ? spinRoot->Rotation() : GetTransform().Rotation();
    const Vec3 facing = board * engine::kVecForward;
    // A board pointing almost straight up or down has no usable heading; the body then keeps its
    // yaw, and a zero vector is not normalized.
    if (const Vec3 flat(facing.x, 0.0f, facing.z); glm::dot(flat, flat) > 1e-12f) {
        _stepRotation = M::Look(glm::normalize(flat), engine::kVecUp);
        _rotationChanged = true;
        // During a physics step the rotation is only noted for the write at the step's end;
        // outside one nothing would pick it up at once, so the body is turned here.
        if (!_inPhysicsStep && _rb) {
            _rb->MoveRotation(_stepRotation);
        }
    }
    _inputYSpinSpeed = 0.0f;
    _xPose = _yPose = _zPose = 0.0f;
    // The body has taken over the board's heading, so the spin must go to zero or it would count
    // twice: a body at 0 with a spin of 180 becomes a body at 180 with no spin.
    _yRootSpin = 0.0f;
    _xSpin = _ySpin = _zSpin = 0.0f;
    if (trickRoot) {
        trickRoot->SetLocalRotation(engine::kIdentityRotation);
    }
    if (spinRoot) {
        spinRoot->SetLocalRotation(engine::kIdentityRotation);
    }

    if (const int halfTurns = _spin.HalfTurns(); halfTurns > 0) {
        _spin.potentialBonusFromSpins += c.airSpinMinCoolnessPerHalfRotation * static_cast<float>(halfTurns);
        _pendingBoostChargeLevel =
            M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel, _spin.potentialBonusFromSpins);
        OnSpinSuccess(static_cast<float>(halfTurns) * 180.0f, _spin.potentialBonusFromSpins);
    }
    // Covers a trick past its threshold but not finished; finished runs were paid in
    // StepTrickBranch and cleared this flag.
    if (_trickSuccessPending && _currentTrick != nullptr) {
        const float award = _currentTrick->trickData.trickSuccessChargeBonus +
                            (_currentPose != nullptr ? _currentPose->poseData.trickSuccessChargeBonus : 0.0f);
        _pendingBoostChargeLevel = M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel, award);
        OnTrickSuccess(_currentTrick, _currentPose, award);
    }
    OnLand(true);
    // Landing on a rail leaves the charge pending instead of banking it.
    if (!_isRailing) {
        _bonusChargeLevel =
            std::clamp(_bonusChargeLevel + _pendingBoostChargeLevel, 0.0f, c.maxBonusChargeLevel);
        _pendingBoostChargeLevel = 0.0f;
    }
    // Has to come before the flags are cleared, since TrickStarted() also counts a pending
    // success. A trick broken off before its threshold, with no finished run in this flight, stays
    // with the rider.
    if (TrickStarted()) {
        DropTrick();
    }
    _spin.Clear();
    _trickSuccessPending = false;
    _curTrickTime = 0.0f;
}

// ---------------------------------------------------------------- the fall

void PlayerController::FallAndTumble() {
    // A second call during a fall must not restart the timer and keep the rider down longer.
    if (_failedLanding) {
        return;
    }
    _spin.potentialBonusFromSpins = 0.0f;
    _trickSuccessPending = false;
    _curTrickTime = 0.0f;
    _bonusChargeLevel = 0.0f;
    _pendingBoostChargeLevel = 0.0f;
    _spin.spunDegrees = 0.0f;
    SetHasFailedLanding(true);
    // If something else stood the rider up early, the previous routine may still be waiting and
    // would end this new fall too soon.
    StopRoutine(_failRoutine);
    _failRoutine = StartRoutine(FailRoutine(Config().failDuration));
}

engine::Routine PlayerController::FailRoutine(float duration) {
    int count = 0;
    count += NearerHalfTurn(_yPose) ? 1 : 0;
    count += NearerHalfTurn(_ySpin) ? 1 : 0;
    count += NearerHalfTurn(_inputYSpinSpeed) ? 1 : 0;
    count += _goofy ? 1 : 0;
    // Only odd or even matters, as two reversals cancel out. A goofy rider whose _ySpin is near
    // 180 has two and, with no others, gets 0; either one alone gives 1.
    SetAnimInteger("FailId", count % 2);
    co_await engine::WaitForSeconds(duration);
    // Up again once nearly stopped (or once something else already stood the rider up).
    co_await engine::WaitUntil([this] { return !_failedLanding || _hPushMagnitude < 0.1f; });
    SetHasFailedLanding(false);
}

}  // namespace game
