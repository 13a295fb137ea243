// Putting the rider in place: resets, warps, forced moves, laps, seats, gestures and the
// follow camera.
#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/rider/PlayerController.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/props/Checkpoint.h"
#include "game/rider/staging/RiderLooks.h"

namespace game {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

// Builds the camera rig at the rider's place, points it at the rider and warps it there before
// handing over this controller. Without a template the rider simply has no camera, and the other
// methods here check for that.
void PlayerController::SpawnCameraman() {
    if (cameramanPrefab == nullptr) {
        return;
    }
    const engine::Transform& me = GetTransform();
    engine::GameObject& rig = cameramanPrefab->Instantiate(GetScene(), me.Position(), me.Rotation());
    Cameraman* camera = rig.GetComponent<Cameraman>();
    if (camera == nullptr) {
        engine::Log::Error("The follow camera template of rider '" + Name() + "' has no Cameraman");
        // The rig is already in the scene by now, so it has to be removed again.
        engine::Destroy(rig);
        return;
    }
    camera->targetTransform = &GetTransform();
    camera->Warp(me.Position(), me.Rotation());
    camera->AssignControllerToCamera(this);
    _cameraman = camera;
}

void PlayerController::ResetCameraman(bool withWarp) {
    Cameraman* camera = _cameraman.Get();
    if (camera == nullptr) {
        return;
    }
    // Undoes what a cutscene or camera profile may have changed and makes the rider the target
    // again. Without a warp the camera keeps its present position.
    camera->SetUsedAsCutsceneCamera(false);
    camera->RemoveAllProfiles();
    camera->targetTransform = &GetTransform();
    if (withWarp) {
        camera->Warp(GetTransform().Position(), GetTransform().Rotation());
    }
}

// Shared by the immediate reset and the warp. Transform, body velocity and push are set together,
// because a push left over would carry the rider on from the new spot.
void PlayerController::PlaceAt(const Vec3& pos, const Quat& rot) {
    GetTransform().SetPositionAndRotation(pos, rot);
    if (engine::Rigidbody* body = _rb.Get()) {
        body->SetVelocity(Vec3(0.0f));
    }
    _horizontalPush = Vec3(0.0f);
    _hPushMagnitude = 0.0f;
    // A placed rider starts from rest: a smoothing velocity left from before would push it off the spot.
    _refFailSlowdownVel = Vec3(0.0f);
}

void PlayerController::ResetPosition(bool withTransition) {
    // With no checkpoint taken since the start or the last lap, the start position becomes the
    // reset point. If that is unset too, the rider is reset where it stands.
    if (!_overriddenResetPoint) {
        _overriddenResetPoint = startPos;
    }
    _pendingBoostChargeLevel = 0.0f;
    _air.spin.potentialBonusFromSpins = 0.0f;
    engine::Transform* point = _overriddenResetPoint.Get();
    const Vec3 pos = point ? point->Position() : GetTransform().Position();
    const Quat rot = point ? point->Rotation() : GetTransform().Rotation();
    if (withTransition) {
        // Holding the rider also guards against a second reset: one requested during the
        // transition finds movement disabled and returns here. FinishResetTransition releases the
        // rider.
        if (_movementDisabed || Seated()) {
            return;
        }
        SetMovementDisabed(true);
        // A duration of 0.5 moves the rider after 0.25 seconds, and the finish callback has the
        // same delay.
        WarpToPosition(
            pos, rot, 0.5f, [this] { FinishResetTransition(); }, false);
        return;
    }
    // Only a trick already in use is lost; one still waiting to be used survives the reset.
    if (_air.usedTrick) {
        DropTrick();
    }
    _air.trickSuccessPending = false;
    _curRotVel = 0.0f;
    _air.curTrickTime = 0.0f;
    PlaceAt(pos, rot);
    _lastTrailIdx = -1;
    // Must follow PlaceAt, since the camera warps to the rider's current transform.
    ResetCameraman(true);
    OnReset();
}

// Does for the delayed reset what ResetPosition does directly, and gives control back only after
// the leftover motion is cleared. OnReset comes last, so listeners find a rider that can move.
void PlayerController::FinishResetTransition() {
    if (_air.usedTrick) {
        DropTrick();
    }
    _air.curTrickTime = 0.0f;
    _curRotVel = 0.0f;
    _air.trickSuccessPending = false;
    if (engine::Rigidbody* body = _rb.Get()) {
        body->SetVelocity(Vec3(0.0f));
    }
    _refFailSlowdownVel = Vec3(0.0f);
    SetMovementDisabed(false);
    OnReset();
}

void PlayerController::WarpToPosition(const Vec3& pos, const Quat& rot, float duration,
                                      std::function<void()> onComplete, bool ignoreCameraman) {
    // The target is captured by value because the delayed case runs this after the caller's
    // arguments are gone. The camera and the seat are looked at when it runs, not when the warp
    // was requested.
    auto warp = [this, pos, rot, ignoreCameraman] {
        PlaceAt(pos, rot);
        if (!ignoreCameraman && _cameraman) {
            _cameraman->Warp(pos, rot);
        }
        SetPowerupBoxesVisible(!Seated());
    };
    // Without a duration everything happens inside this call, and OnWarpWithDelay is not raised.
    if (duration <= 0.0f) {
        warp();
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Both routines wait half the duration, with the warp started ahead of the callback. The event
    // below is raised right away with the full duration, so an effect covering all of it has the
    // move at its middle.
    StartRoutine(DelayedActionRoutine(duration * 0.5f, warp));
    StartRoutine(DelayedActionRoutine(duration * 0.5f, std::move(onComplete)));
    OnWarpWithDelay(duration);
}

void PlayerController::ForceMoveToPosition(const Vec3& pos, const Quat& rot, float targetTime,
                                           std::function<void()> onComplete) {
    StartRoutine(TranslateToPoint(pos, rot, targetTime, std::move(onComplete)));
}

// The function is taken by value so that it lives in the coroutine; a reference could dangle once
// the wait has suspended it. An empty one is allowed.
engine::Routine PlayerController::DelayedActionRoutine(float delay, std::function<void()> onComplete) {
    co_await engine::WaitForSeconds(delay);
    if (onComplete) {
        onComplete();
    }
}

engine::Routine PlayerController::TranslateToPoint(Vec3 pos, Quat rot, float targetTime,
                                                   std::function<void()> onComplete) {
    engine::Rigidbody* body = _rb.Get();
    // Without a body the routine ends at once and onComplete is not called.
    if (body == nullptr) {
        co_return;
    }
    const Vec3 from = body->Position();
    const Quat fromRot = body->Rotation();
    const float step = GetClock().FixedDeltaTime();
    // With a target time of 1 and a step of 0.25, the fractions are 0, 0.25, 0.5 and 0.75; the
    // exact target is set after the loop. A target time of zero skips the loop and goes straight
    // there.
    for (float t = targetTime; t > 0.0f; t -= step) {
        const float f = targetTime > 0.0f ? 1.0f - t / targetTime : 1.0f;
        body->MovePosition(M::Lerp(from, pos, f));
        body->MoveRotation(M::Slerp(fromRot, rot, f));
        co_await engine::NextFixedStep();
        // The push mirrors the distance left, capped at 1: 5 units away gives 1, and 0.3 away
        // gives 0.3, so the speed read-outs fade as the rider arrives.
        _horizontalPush = M::ClampMagnitude(body->Position() - pos, 1.0f);
        _hPushMagnitude = glm::length(_horizontalPush);
    }
    body->SetVelocity(Vec3(0.0f));
    body->MovePosition(pos);
    body->MoveRotation(rot);
    if (onComplete) {
        onComplete();
    }
}

bool PlayerController::Checkpoint(const game::Checkpoint& cPoint) {
    // Only the last order taken is refused, so touching the same checkpoint repeatedly raises one
    // event. The order is not checked for being higher.
    if (cPoint.checkpointOrder == _lastCheckpoint) {
        return false;
    }
    engine::Transform* reset = cPoint.resetPosition.Get();
    // A checkpoint without its own reset position serves as the reset point itself.
    _overriddenResetPoint = reset != nullptr ? reset : &cPoint.GetTransform();
    _lastCheckpoint = cPoint.checkpointOrder;
    OnCheckpoint(&cPoint);
    return true;
}

void PlayerController::Lap(int count, int maxLaps, float transferTime) {
    // A new lap forgets both values, so a reset before the next checkpoint leads to the start
    // position, and a checkpoint with the same order as the last one counts again.
    _overriddenResetPoint = nullptr;
    _lastCheckpoint = -1;
    OnLap(count, maxLaps, transferTime);
}

void PlayerController::PlayGesture(Gesture gesture) {
    // Gestures are for a rider who is held in place, not for one riding.
    if (!_movementDisabed) {
        return;
    }
    // The id is written before the action is raised, so the animation can already tell which
    // gesture is meant.
    SetAnimInteger("GestureId", static_cast<int>(gesture));
    SetAction(true);
}

void PlayerController::PlayRandomGesture() {
    PlayGesture(static_cast<Gesture>(_random.Range(0, 4)));
}

void PlayerController::Sit() {
    if (!_movementDisabed || !Seated()) {
        return;
    }
    // The random delay of up to 0.3 seconds keeps riders told to sit at the same moment from
    // moving in step.
    StartRoutine(DelayedActionRoutine(_random.Range(0.0f, 0.3f), [this] { SetAction(true); }));
}

void PlayerController::SetSeated(bool value) {
    if (_seated == value) {
        return;
    }
    _seated = value;
    if (value) {
        SetAnimFlag("Seated", true);
        // The override is not cleared when the seat is left below, so Seated() stays true while
        // the rider is still standing up.
        _seatedOverride = true;
        return;
    }
    StartRoutine(DelayedActionRoutine(_random.Range(0.0f, 0.3f), [this] { SetAnimFlag("Seated", false); }));
    if (!geoAnim) {
        // Nothing will play the stand-up, so nothing will raise its end: end it after its time.
        StartRoutine(DelayedActionRoutine(c_sitSequenceDuration, [this] {
            // The rider may have sat down again within that second, and the end of the old
            // sequence must not reach the new one.
            if (!_seated) {
                OnAnimEvent("SitSequenceOver");
            }
        }));
    }
}

// ---------------------------------------------------------------- looks

const RiderLooks& PlayerController::Looks() const {
    return _dress.Looks();
}

void PlayerController::OverrideBoard(int boardIdx, float ditherAlpha) {
    // Listeners are told only when the dress reports that the board was applied; the colour below
    // works the same way.
    if (_dress.OverrideBoard(boardIdx, ditherAlpha)) {
        OnLooksChanged();
    }
}

void PlayerController::OverrideColor(int colorIdx, float ditherAlpha) {
    if (_dress.OverrideColor(colorIdx, ditherAlpha)) {
        OnLooksChanged();
    }
}

engine::GameObject* PlayerController::GetCurrentBoard() const {
    return _dress.CurrentBoard();
}

engine::GameObject* PlayerController::GetBody() const {
    return _dress.Body();
}

}  // namespace game
