#include "game/ghosts/GhostController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostSampleApply.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"

namespace game {
namespace {

// Decodes nothing: a ghost without catalogue collections plays without tricks and poses.
struct NoCatalogue {
    const TrickConfig* GetTrickFromId(uint8_t) const { return nullptr; }
    const PoseConfig* GetPoseFromId(uint8_t) const { return nullptr; }
};

bool IsSoundEvent(std::string_view name) {
    return name == "HitGroundSound" || name == "HitGroundSoundGoofy" || name == "JumpSound" ||
           name == "JumpSoundGoofy";
}

}  // namespace

void GhostController::SetRecording(std::shared_ptr<const GhostData> recording) {
    _recording = std::move(recording);
    _playback.SetRecording(_recording.get());
}

void GhostController::Awake() {
    fadeGeoMultiplier *= 0.5f;
    PlayerController::Awake();
    _fade.fadeOutTime = fadeOutTime;
    _playback.maxNonMovementWarpDistance = maxNonMovementWarpDistance;
    _playback.animTurnValueLerpSpeed = animTurnValueLerpSpeed;
    // Stopped and hidden until the race starts it.
    PlayerController::SetMovementDisabed(true);
    SetIsKinematic(true);
    SetTurnInput(0.0f);
    SetJumpInput(false);
    SetBoostInput(false);
    SetTrickInput(false);
    SetVisibility(false);
}

void GhostController::PlayGhostData() {
    if (!_playback.Play()) {
        return;
    }
    SetMovementDisabed(false);
    SetIsKinematic(true);
    const engine::Vec3 start = _recording->recordedData.front().GetPosVector();
    GetTransform().SetPosition(start);
    SetVisibility(true);
}

void GhostController::StopPlayback() {
    if (_playback.Stop()) {
        ApplyStopped();
    }
}

void GhostController::ApplyStopped() {
    SetMovementDisabed(true);
    SetIsKinematic(true);
    SetTurnInput(0.0f);
    SetJumpInput(false);
    SetBoostInput(false);
    SetTrickInput(false);
    SetVisibility(false);
}

void GhostController::SetVisibility(bool visible) {
    _fade.fadeOutTime = fadeOutTime;
    _fade.SetVisible(visible);
}

void GhostController::SetVisibilityValue(float value) {
    if (_fade.SetValue(value)) {
        OnFadeValueChange(value);
    }
}

void GhostController::SetIsRailing(bool value) {
    _railing = value;
    PlayerController::SetIsRailing(value);
}

void GhostController::SetIsGrounded(bool value) {
    if (value == PlayerController::IsGrounded()) {
        return;
    }
    // The rider's touchdown, judged safe: spins and poses reset, the body turned to the board.
    PlayerController::SetIsGrounded(value);
    if (value && _applying != nullptr) {
        GetTransform().SetRotation(_applying->GetRot());
    }
}

void GhostController::SetCurrentTrick(const TrickConfig* trick) {
    const TrickConfig* previous = CurrentTrick();
    if (trick == previous) {
        return;
    }
    if (trick != nullptr) {
        OnTrickAcquired(trick);
    } else {
        OnTrickRemoved(previous);
    }
    PlayerController::SetCurrentTrick(trick);
}

void GhostController::SetCurrentPose(const PoseConfig* pose) {
    if (pose == CurrentPose()) {
        return;
    }
    PlayerController::SetCurrentPose(pose);
    OnPoseAquisitionUpdate(pose);
}

void GhostController::SetIsKinematic(bool value) {
    if (engine::Rigidbody* body = Body()) {
        body->SetIsKinematic(value);
    }
}

void GhostController::SetSeated(bool value) {
    _seatedGhost = value;
    PlayerController::SetSeated(value);
}

engine::Vec3 GhostController::GetDirectionalSpeed() const {
    const engine::Vec3 direction(_horizontalPush.x, _verticalVelocity, _horizontalPush.z);
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : engine::Vec3(0.0f);
}

void GhostController::OnAnimEvent(std::string_view name) {
    if (!IsReplaying() && IsSoundEvent(name)) {
        return;
    }
    PlayerController::OnAnimEvent(name);
}

bool GhostController::CheckSafeLanding(FailedLandingReason& reason) {
    reason = FailedLandingReason::anything;
    return true;
}

void GhostController::Update(float dt) {
    PlayerController::Update(dt);
    if (_fade.Running() && _fade.Step(dt)) {
        OnFadeValueChange(_fade.Value());
    }
}

void GhostController::FixedUpdate(float fixedDt) {
    if (!IsReplaying() || !_recording) {
        PlayerController::FixedUpdate(fixedDt);
        return;
    }
    PlaybackStep(fixedDt);
}

void GhostController::ReportRaceCompleted(bool continuing) {
    OnGhostRaceCompleted(*this, continuing);
    // The running mode is looked up each time: the ghost may outlive the mode that spawned it.
    const GameManager* game = GameManager::Of(*this);
    if (auto* mode = game ? dynamic_cast<IModeWithGhosts*>(game->RunningMode()) : nullptr) {
        mode->OnGhostRaceCompleted(*this, continuing);
    }
}

void GhostController::PlaybackStep(float fixedDt) {
    engine::Rigidbody* body = Body();
    engine::Transform& transform = GetTransform();
    const GhostPlayback::Step step = _playback.FixedStep(fixedDt, transform.Position(), transform.Rotation());
    if (step.finished) {
        ApplyStopped();
        ReportRaceCompleted(false);
        return;
    }
    if (step.applied != nullptr) {
        _applying = step.applied;
        GhostSampleOutcome outcome;
        if (compatibleTricks != nullptr && compatiblePoses != nullptr) {
            outcome = ApplyGhostSample(*this, *step.applied, *compatibleTricks, *compatiblePoses);
        } else {
            outcome = ApplyGhostSample(*this, *step.applied, NoCatalogue{}, NoCatalogue{});
        }
        _applying = nullptr;
        _horizontalPush = step.horizontalPush;
        _verticalVelocity = step.verticalVelocity;
        _hPushMagnitude = glm::length(step.horizontalPush);
        const engine::Vec3 right = transform.Rotation() * engine::kVecRight;
        _perpendicularDragValue = _hPushMagnitude > 1e-6f
                                      ? std::fabs(glm::dot(right, step.horizontalPush / _hPushMagnitude))
                                      : 0.0f;
        if (outcome.lapEnded) {
            ReportRaceCompleted(true);
        }
        if (!IsReplaying()) {
            return;  // a handler stopped the ghost
        }
    }
    if (body != nullptr) {
        body->SetVelocity(engine::Vec3(0.0f));
    }
    if (step.warp || body == nullptr) {
        transform.SetPosition(step.position);
    } else {
        body->MovePosition(step.position);
    }
    if (step.snapHeading || body == nullptr) {
        transform.SetRotation(step.rotation);
    } else {
        body->MoveRotation(step.rotation);
    }
}

}  // namespace game
