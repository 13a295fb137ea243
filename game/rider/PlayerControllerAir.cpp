// The rider between leaving the ground and touching it again: jump, trick latch, tricks,
// poses and spins, the model's rotations, the landing judgement and the fall.
#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/physics/Rigidbody.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

// ---------------------------------------------------------------- latches

bool PlayerController::JumpInput() const {
    // The start value of -1e9 for _lastJumpTime keeps this false until the first jump.
    return GetClock().Time() - _lastJumpTime < Config().jumpSafeNotGroundedTime;
}

void PlayerController::SetJumpInput(bool value) {
    if (config == nullptr) {
        return;
    }
    // While the button stays held, each call decides the arming anew, so rolling off an edge keeps
    // the jump ready only until jumpSafeNotGroundedTime has passed since the last ground contact.
    if (value && !_failedLanding) {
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
    // Zero puts the last ground contact far in the past: the late-jump window closes at once, so a
    // second press in the air cannot arm, and the air time checks count the rider as long in the
    // air without the usual grace.
    _groundedTime = 0.0;
    if (engine::Rigidbody* body = _rb.Get()) {
        // The boost ratio goes through the curve and scales the jump; a curve value of 0.5 gives
        // half of jumpVelocity.
        const float strength =
            M::Lerp(0.0f, 1.0f, c.jumpForceCurve.Evaluate(_curBoost / c.boostExtraMaxVelocity));
        const Vec3 impulse = GetTransform().Up() * c.jumpVelocity * strength;
        const Vec3 v = body->Velocity();
        // Falling speed is discarded before the impulse, rising speed is kept. With an upward
        // impulse of 6, a body falling at 3 leaves at 6, and one rising at 2 leaves at 8.
        body->SetVelocity(Vec3(v.x, std::max(0.0f, v.y), v.z) + impulse);
    }
    OnStartJump();
}

// A trick needs a fresh press in the air: a call with the button up while airborne sets the latch,
// and only then does a press count. A button held since before take-off therefore starts nothing
// until it is let go. Landing clears the latch again.
void PlayerController::SetTrickInput(bool value) {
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
    // Dropping first clears the old trick's progress and raises its removal event before the new
    // one is announced. Taking the same trick again restarts it this way too.
    DropTrick();
    _currentTrick = trick;
    OnTrickAcquired(trick);
    return true;
}

bool PlayerController::AcquireTrick(TrickPowerup& box) {
    if (!AcquireTrick(box.trick)) {
        return false;
    }
    // The box is held only after the overload above has run, because its DropTrick releases the
    // held box and would release this one as well.
    _boxes.HoldTrickBox(box, trickBoxRoot.Get());
    return true;
}

bool PlayerController::AquirePose(const PoseConfig* pose) {
    if (pose == nullptr) {
        return false;
    }
    // With a pose already held, listeners get two updates: null for the old pose, then the new
    // one.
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
    _boxes.HoldPoseBox(box, poseBoxRoot.Get());
    return true;
}

// Can be called with nothing held; the removal event is raised only if there was a trick.
void PlayerController::DropTrick() {
    _boxes.DropTrickBox();
    if (const TrickConfig* trick = _currentTrick) {
        _air.trickSuccessPending = false;
        _air.curTrickTime = 0.0f;
        _air.usedTrick = false;
        // Listeners still find the old trick in CurrentTrick() here, with its progress already
        // cleared. DropPose works the other way round and clears its pointer before the event.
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
    // Short hops do not count as air. With an extra time of 0.2, rolling off an edge at 10.0
    // counts from just after 10.2.
    const bool longInAir = PhysicsTime() - _groundedTime > Config().groundReleaseSafeExtraTime;
    if (_drive.StepAirPose(*this, dt, _currentTrick, _currentPose, _inputTrick, _isGrounded, longInAir)) {
        OnNoTrickAttempt();
    }
}

// Each frame takes one of two paths: the trick turns the model, or Recover gets the frame. Recover
// also runs on the ground and while the rider lies or is held.
void PlayerController::StepTricksAndSpins(float dt) {
    if (!_movementDisabed && _inputTrick && !_isGrounded && _currentTrick != nullptr) {
        StepTrickBranch(dt);
        return;
    }
    const bool spinning = !_isGrounded && PhysicsTime() - _groundedTime > Config().groundReleaseSafeExtraTime;
    _air.Recover(Config(), *this, dt, _failedLanding, _movementDisabed, _isGrounded, spinning, TurnInput(),
                 _currentPose);
}

void PlayerController::StepTrickBranch(float dt) {
    const PlayerControllerConfig& c = Config();
    // The local pointer keeps the rest of this step on the same trick even if a listener drops it
    // and clears _currentTrick.
    const TrickConfig* trick = _currentTrick;
    const TrickConfig::Trick& t = trick->trickData;
    _drive.CancelShrug();
    _air.TurnTrick(c, t, *this, dt, _goofy, TurnInput());
    _air.RunTrickClock(
        t, dt, [this, trick] { OnNewTrickStart(trick); },
        [this, trick, &c, &t] {
            // The step stops at the cap: 0.8 pending with a bonus of 0.5 and a cap of 1 becomes 1.
            // The pose bonus follows as a second capped step.
            _pendingBoostChargeLevel =
                M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel, t.trickSuccessChargeBonus);
            if (_currentPose != nullptr) {
                _pendingBoostChargeLevel = M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel,
                                                          _currentPose->poseData.trickSuccessChargeBonus);
            }
            OnTrickSuccess(trick, _currentPose, _pendingBoostChargeLevel);
        });
    _air.CountTrickSpin(t, _currentPose, dt);
}

// ---------------------------------------------------------------- landing

void PlayerController::SetIsGrounded(bool value) {
    // Repeated grounded calls only refresh the contact time. In the air it stays at the last
    // contact, which is what the grace periods measure from.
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
    FailedLandingReason reason = FailedLandingReason::none;
    // The judgement must come before _groundedTime is renewed below, since it reads the time since
    // the last contact.
    const bool safe = CheckSafeLanding(reason);
    _lastFailedLandingReason = reason;
    if (safe) {
        SafeTouchdown();
    } else {
        // Raised before the drops, so listeners can still see which trick and pose were lost.
        OnLand(false);
        DropTrick();
        DropPose();
        FallAndTumble();
    }
    // Cleared only now because SafeTouchdown reads usedTrick through TrickStarted().
    _air.usedTrick = false;
    _air.usedSpin = false;
    _groundedTime = PhysicsTime();
}

bool PlayerController::CheckSafeLanding(FailedLandingReason& reason) {
    LandingSituation s;
    s.movementDisabled = _movementDisabed;
    s.railing = _isRailing;
    s.sinceJump = static_cast<float>(PhysicsTime() - _lastJumpTime);
    s.sinceGrounded = static_cast<float>(PhysicsTime() - _groundedTime);
    s.bodyVelocity = _rb ? _rb->Velocity() : Vec3(0.0f);
    // The spin root carries the tricks and spins while the body only yaws, so the board's real
    // attitude comes from there when it exists.
    s.boardRotation = spinRoot ? spinRoot->Rotation() : GetTransform().Rotation();
    s.trackNormal = _trackNormal;
    return JudgeLanding(Config(), s, reason);
}

void PlayerController::SafeTouchdown() {
    const PlayerControllerConfig& c = Config();
    // After a spin the rider rides on the way the board faces.
    const Quat board = spinRoot ? spinRoot->Rotation() : GetTransform().Rotation();
    const Vec3 facing = board * engine::kVecForward;
    // A board pointing straight up or down has no heading, and normalizing a near-zero vector
    // would give an unusable rotation; the rider then keeps the old yaw.
    if (const Vec3 flat(facing.x, 0.0f, facing.z); glm::dot(flat, flat) > 1e-12f) {
        _stepRotation = M::Look(glm::normalize(flat), engine::kVecUp);
        _rotationChanged = true;
        // Inside a physics step the rotation is written once at its end, so only a touchdown
        // outside one turns the body directly.
        if (!_inPhysicsStep && _rb) {
            _rb->MoveRotation(_stepRotation);
        }
    }
    _air.Touchdown(*this);

    SpinCount& spin = _air.spin;
    // Two half turns at 0.1 each add 0.2 to the spin bonus and are reported as 360 degrees.
    if (const int halfTurns = spin.HalfTurns(); halfTurns > 0) {
        spin.potentialBonusFromSpins += c.airSpinMinCoolnessPerHalfRotation * static_cast<float>(halfTurns);
        _pendingBoostChargeLevel =
            M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel, spin.potentialBonusFromSpins);
        OnSpinSuccess(static_cast<float>(halfTurns) * 180.0f, spin.potentialBonusFromSpins);
    }
    if (_air.trickSuccessPending && _currentTrick != nullptr) {
        const float award = _currentTrick->trickData.trickSuccessChargeBonus +
                            (_currentPose != nullptr ? _currentPose->poseData.trickSuccessChargeBonus : 0.0f);
        _pendingBoostChargeLevel = M::MoveTowards(_pendingBoostChargeLevel, c.maxBonusChargeLevel, award);
        OnTrickSuccess(_currentTrick, _currentPose, award);
    }
    OnLand(true);
    // On a rail the charge stays pending, and a later safe touchdown off the rail banks it unless
    // a fall or reset clears it first.
    if (!_isRailing) {
        _bonusChargeLevel =
            std::clamp(_bonusChargeLevel + _pendingBoostChargeLevel, 0.0f, c.maxBonusChargeLevel);
        _pendingBoostChargeLevel = 0.0f;
    }
    // A trick that was started is used up by landing; one never started stays held for the next
    // jump.
    if (TrickStarted()) {
        DropTrick();
    }
    _air.spin.Clear();
    _air.trickSuccessPending = false;
    _air.curTrickTime = 0.0f;
}

// ---------------------------------------------------------------- the fall

void PlayerController::FallAndTumble() {
    // A rider already down is left alone, so a further hit neither restarts the fall nor extends
    // it.
    if (_failedLanding) {
        return;
    }
    _air.spin.potentialBonusFromSpins = 0.0f;
    _air.trickSuccessPending = false;
    _air.curTrickTime = 0.0f;
    _bonusChargeLevel = 0.0f;
    _pendingBoostChargeLevel = 0.0f;
    _air.spin.spunDegrees = 0.0f;
    SetHasFailedLanding(true);
    // If something else stood the rider up early, the previous routine may still be waiting and
    // would end this new fall too soon.
    StopRoutine(_failRoutine);
    _failRoutine = StartRoutine(FailRoutine(Config().failDuration));
}

engine::Routine PlayerController::FailRoutine(float duration) {
    SetAnimInteger("FailId", _air.FallVariant(_goofy));
    // This is the shortest time down. With a duration of 2 seconds and a slide that takes 3 to
    // slow below 0.1, the rider gets up after 3.
    co_await engine::WaitForSeconds(duration);
    // Up again once nearly stopped (or once something else already stood the rider up).
    co_await engine::WaitUntil([this] { return !_failedLanding || _hPushMagnitude < 0.1f; });
    SetHasFailedLanding(false);
}

}  // namespace game
