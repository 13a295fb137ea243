/*
 * Replays a recorded ride on a rider model. In the physics step the playback picks a position, a
 * heading and sometimes a sample; ApplyGhostSample turns that sample into state such as grounded,
 * trick and pose, and the body is moved. Update then shows this state through the fade, boost,
 * rail balance, animation and air motion. The setters pass on changes of state, not repeats,
 * because samples may give the same value many times. PlayGhostData needs a recording set first,
 * and ApplyStopped is the common way out for a stopped and a finished replay.
 */
#include "game/ghosts/GhostController.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostSampleApply.h"
#include "game/ghosts/GhostSampleCues.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/GroundProbe.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/rider/tricks/TricksCollection.h"
#include "game/rider/visual/MultiWorldHelper.h"

namespace game {

namespace M = engine::MathOps;

namespace {

// Decodes nothing: a ghost without catalogue collections plays without tricks and poses.
struct NoCatalogue {
    const TrickConfig* GetTrickFromId(uint8_t) const { return nullptr; }
    const PoseConfig* GetPoseFromId(uint8_t) const { return nullptr; }
};

}  // namespace

// The playback gets a plain pointer, so the shared pointer kept here is what holds the samples in
// memory while they are replayed.
void GhostController::SetRecording(std::shared_ptr<const GhostData> recording) {
    _recording = std::move(recording);
    _playback.SetRecording(_recording.get());
}

// Air time is measured on the fixed clock because the grounded state changes in the physics step.
double GhostController::PhysicsTime() const {
    return GetClock().FixedTime();
}

// ---------------------------------------------------------------- lifecycle

void GhostController::Awake() {
    fadeGeoMultiplier *= 0.5f;
    _rb = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = _rb.Get()) {
        // The recording decides where the ghost goes; a kinematic body is not pushed by forces or
        // contacts.
        body->SetIsKinematic(true);
    }
    // Without tuning, Update stops after the fade and ProbeTrack does nothing, but the playback
    // step still places the ghost along its recording.
    if (config == nullptr) {
        engine::Log::Error("Ghost rider '" + Name() + "' has no tuning; its model will not move");
    }
    _fade.fadeOutTime = fadeOutTime;
    _playback.maxNonMovementWarpDistance = maxNonMovementWarpDistance;
    _playback.animTurnValueLerpSpeed = animTurnValueLerpSpeed;
    if (engine::AnimationController* anim = geoAnim.Get()) {
        _animEventSub = anim->OnEvent.Subscribe([this](std::string_view name) { OnAnimEvent(name); });
    }
    // Stopped and hidden until the race starts it.
    RiderAnimationDrive::SetFlag(*this, "MovementDisabled", true);
    SetVisibility(false);
}

void GhostController::PlayGhostData() {
    // The lines below dereference _recording and take its first sample, so they must stay behind
    // this check. The ghost is placed before it is made visible, or it would show at its old
    // position.
    if (!_playback.Play()) {
        return;
    }
    SetMovementDisabed(false);
    // Points at a sample of the last replay. Cleared, so the first sample of this one is not
    // compared with it and shows no false jump or landing.
    _previous = nullptr;
    GetTransform().SetPosition(_recording->recordedData.front().GetPosVector());
    SetVisibility(true);
}

void GhostController::StopPlayback() {
    if (_playback.Stop()) {
        ApplyStopped();
    }
}

// Clears the controls and speeds so the read-outs of a stopped ghost give no motion. PlaybackStep
// calls this directly at the end of a recording, where the playback has finished by itself. The
// boost is not cleared here: Update sets it to 0 while movement is disabled.
void GhostController::ApplyStopped() {
    SetMovementDisabed(true);
    _turn = 0.0f;
    _jump = _boost = _trick = false;
    _horizontalPush = engine::Vec3(0.0f);
    _verticalVelocity = 0.0f;
    _hPushMagnitude = 0.0f;
    _perpendicularDragValue = 0.0f;
    SetVisibility(false);
}

void GhostController::SetWorldLayers(const IPlayerSeat* player) {
    if (MultiWorldHelper* helper = worldHelper.Get(); helper != nullptr && player != nullptr) {
        helper->SetWorldLayers(player);
    }
}

void GhostController::SetVisibility(bool visible) {
    // Copied again, as the field may have changed since Awake. The fade itself advances in Update.
    _fade.fadeOutTime = fadeOutTime;
    _fade.SetVisible(visible);
}

void GhostController::SetVisibilityValue(float value) {
    if (_fade.SetValue(value)) {
        OnFadeValueChange(value);
    }
}

// ---------------------------------------------------------------- commands and looks

void GhostController::SetMovementDisabed(bool value) {
    // A repeated value ends here, so OnMovementStatusChange runs once per change. The hook gets
    // the opposite of the flag: true means the ghost can move. It runs last and sees the new
    // state.
    if (value == _movementDisabed) {
        return;
    }
    RiderAnimationDrive::SetFlag(*this, "MovementDisabled", value);
    if (value) {
        _grounded = false;  // held: off the snow until a sample puts it back
    }
    _movementDisabed = value;
    OnMovementStatusChange(!value);
}

void GhostController::ResetPosition(bool /*withTransition*/) {
    if (engine::Transform* start = startPos.Get()) {
        GetTransform().SetPositionAndRotation(start->Position(), start->Rotation());
    }
}

void GhostController::WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                                     std::function<void()> onComplete, bool /*ignoreCameraman*/) {
    // pos and rot are captured by value because this may run after the wait, when the caller's
    // references can be gone. The push is cleared so the speed from before the warp does not carry
    // over.
    auto place = [this, pos, rot] {
        GetTransform().SetPositionAndRotation(pos, rot);
        _horizontalPush = engine::Vec3(0.0f);
        _hPushMagnitude = 0.0f;
    };
    // No wait means no routine: the ghost is in place and onComplete has run before this method
    // returns.
    if (duration <= 0.0f) {
        place();
        if (onComplete) {
            onComplete();
        }
        return;
    }
    StartRoutine(AfterRoutine(duration * 0.5f, place));
    StartRoutine(AfterRoutine(duration * 0.5f, std::move(onComplete)));
    OnWarpWithDelay(duration);
}

// The action is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle after the wait. An empty function is allowed and does nothing.
engine::Routine GhostController::AfterRoutine(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds(delay);
    if (action) {
        action();
    }
}

void GhostController::PlayGesture(Gesture gesture) {
    // Gestures are for a ghost that stands still. The id is set before the Action flag, so the
    // flag does not go up with the last gesture's id; the model's ResetAction event takes it down
    // again in OnAnimEvent.
    if (!_movementDisabed) {
        return;
    }
    RiderAnimationDrive::SetInteger(*this, "GestureId", static_cast<int>(gesture));
    SetAction(true);
}

void GhostController::SetAction(bool value) {
    _action = value;
    RiderAnimationDrive::SetFlag(*this, "Action", value);
}

void GhostController::OverrideBoard(int boardIdx, float ditherAlpha) {
    // OnLooksChanged runs when the dress reports a change; the colour override below works the
    // same way.
    if (_dress.OverrideBoard(boardIdx, ditherAlpha)) {
        OnLooksChanged();
    }
}

void GhostController::OverrideColor(int colorIdx, float ditherAlpha) {
    if (_dress.OverrideColor(colorIdx, ditherAlpha)) {
        OnLooksChanged();
    }
}

// ---------------------------------------------------------------- the replayed state

void GhostController::SetIsGrounded(bool value) {
    // Renewed on repeated grounded values too, ahead of the early return, so air time counts from
    // the last grounded sample and not from the first one after a landing.
    if (value) {
        _groundedTime = PhysicsTime();
    }
    if (value == _grounded) {
        return;
    }
    _grounded = value;
    if (!value) {
        return;
    }
    // The touchdown as the model shows it; the recording already says how it went. A trick
    // held past its success threshold counts as it would for the rider, unless it threw it.
    if (_air.trickSuccessPending && _currentTrick != nullptr && !(_applying && _applying->IsFailing())) {
        // Has to come before the clearing below, which wipes the pending success this depends on.
        ShowTrick();
    }
    _air.Touchdown(*this);
    _air.spin.Clear();
    _air.trickSuccessPending = false;
    _air.curTrickTime = 0.0f;
    _air.usedTrick = false;
    _air.usedSpin = false;
    // Set while PlaybackStep applies a sample. The touchdown then takes the heading that was
    // recorded; a call from elsewhere leaves the rotation as it is.
    if (_applying != nullptr) {
        GetTransform().SetRotation(_applying->GetRot());
    }
}

void GhostController::SetSeated(bool value) {
    if (value == _seated) {
        return;
    }
    _seated = value;
    RiderAnimationDrive::SetFlag(*this, "Seated", value);
}

void GhostController::FallAndTumble() {
    // Call this before SetHasFailedLanding(true): once that flag is up, this returns at once and
    // FailId keeps its old value. The flag is not set here.
    if (_failedLanding) {
        return;
    }
    _air.spin.Clear();
    _air.trickSuccessPending = false;
    _air.curTrickTime = 0.0f;
    RiderAnimationDrive::SetInteger(*this, "FailId", _air.FallVariant(_goofy));
}

void GhostController::SetHasFailedLanding(bool value) {
    if (value == _failedLanding) {
        return;
    }
    _failedLanding = value;
    RiderAnimationDrive::SetFlag(*this, "Fail", value);
}

void GhostController::SetCurrentTrick(const TrickConfig* trick) {
    const TrickConfig* previous = _currentTrick;
    // The same trick again is no news. A change straight from one trick to another reports the new
    // one as acquired and does not report the old one as removed. Both hooks run while
    // _currentTrick still holds the old trick.
    if (trick == previous) {
        return;
    }
    if (trick != nullptr) {
        OnTrickAcquired(trick);
    } else {
        OnTrickRemoved(previous);
    }
    _currentTrick = trick;
}

void GhostController::SetCurrentPose(const PoseConfig* pose) {
    // Repeating the current pose must not restart its clock. Unlike with tricks, the new pose is
    // stored before the hook runs.
    if (pose == _currentPose) {
        return;
    }
    _currentPose = pose;
    _poseTime = 0.0f;
    OnPoseAquisitionUpdate(pose);
}

// ---------------------------------------------------------------- read-outs

engine::Vec3 GhostController::GetDirectionalSpeed() const {
    // The vertical speed is kept apart from the push, so it takes the place of the push's own y. A
    // push of 3 along x with a fall of 4 gives (0.6, -0.8, 0); a length near 0 gives the zero
    // vector and avoids a division by it.
    const engine::Vec3 direction(_horizontalPush.x, _verticalVelocity, _horizontalPush.z);
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : engine::Vec3(0.0f);
}

float GhostController::GetCurrentHorizontalSpeedValue() const {
    return HorizontalSpeedValue(_hPushMagnitude);
}

float GhostController::GetCurrentBoostedHorizontalSpeedValue() const {
    return BoostedHorizontalSpeedValue(_hPushMagnitude);
}

float GhostController::GetCurrentTrickCompletenessRatio() const {
    return _air.TrickCompleteness(_currentTrick, _grounded);
}

float GhostController::GetRemainingPoseValue() const {
    if (_currentPose == nullptr) {
        return 0.0f;
    }
    // Runs from 1 down to 0: half a second into a pose of 2 seconds leaves 0.75. A pose held past
    // its duration stays at 0.
    return std::max(0.0f, 1.0f - _poseTime / _currentPose->poseData.duration);
}

// ---------------------------------------------------------------- per frame: the model shows the state

void GhostController::Update(float dt) {
    // Ahead of the tuning check, so a ghost without tuning can still fade in and out.
    if (_fade.Running() && _fade.Step(dt)) {
        OnFadeValueChange(_fade.Value());
    }
    if (config == nullptr) {
        return;
    }
    const PlayerControllerConfig& c = Config();
    if (_currentPose != nullptr) {
        _poseTime += dt;
    }
    // Taken before _curBoost moves on, so the animation shows the boost of the last frame.
    const float boostRatio = _curBoost / c.boostExtraMaxVelocity;
    if (_movementDisabed) {
        // A stopped ghost loses its boost at once, with no ramp down.
        _curBoost = 0.0f;
    } else {
        // A rail counts as full boost without the button; on snow the button is needed, and in the
        // air the boost runs down. With a maximum of 10 and an acceleration of 5, going from none
        // to full takes 2 seconds.
        const float target = (_boost && _grounded) || _railing ? c.boostExtraMaxVelocity : 0.0f;
        _curBoost = M::MoveTowards(_curBoost, target, dt * c.boostExtraMaxAcceleration);
    }
    // Before StepAnimation, which hands the new rail balance to the model.
    StepRailBalance(dt);
    RiderAnimationDrive::OrientModel(*this, GetTransform(), _trackNormal);
    StepAnimation(dt, boostRatio);
    StepAirMotion(dt);
}

void GhostController::StepRailBalance(float dt) {
    // Once the balance is lost, Settle takes over even though the ghost is still on the rail.
    if (_railing && !_movementDisabed && _grounded && !_rail.Lost()) {
        _rail.Wobble(Config(), dt, _turn, _goofy, _random);
    } else {
        _rail.Settle(Config(), dt, _railing);
    }
}

void GhostController::StepAnimation(float dt, float boostRatio) {
    RiderAnimationDrive::Frame frame;
    frame.grounded = _grounded;
    frame.railing = _railing;
    frame.movementDisabled = _movementDisabed;
    frame.goofy = _goofy;
    frame.railBalance = _rail.balance;
    frame.horizontalPush = _horizontalPush;
    frame.verticalVelocity = _verticalVelocity;
    frame.groundHeight = _groundHeight;
    frame.horizontalSpeedValue = GetCurrentHorizontalSpeedValue();
    frame.boostRatio = boostRatio;
    _drive.Step(*this, GetTransform(), frame, dt);
    // The extra time keeps small bumps from counting as flight. With a setting of 0.2 and the last
    // grounded sample at 10.0, this turns true after 10.2.
    const bool longInAir = PhysicsTime() - _groundedTime > Config().groundReleaseSafeExtraTime;
    if (_drive.StepAirPose(*this, dt, _currentTrick, _currentPose, _trick, _grounded, longInAir)) {
        _onShrugShown();
    }
}

void GhostController::StepAirMotion(float dt) {
    const PlayerControllerConfig& c = Config();
    // A held trick takes over the whole air motion and returns; Recover runs in the other cases,
    // on the ground too. Letting go of the button is enough to switch, even while _currentTrick is
    // still set.
    if (!_movementDisabed && _trick && !_grounded && _currentTrick != nullptr) {
        const TrickConfig::Trick& t = _currentTrick->trickData;
        _drive.CancelShrug();
        _air.TurnTrick(c, t, *this, dt, _goofy, _turn);
        // Both callbacks are empty because the clock is run for show: how the trick went comes
        // from the recording.
        _air.RunTrickClock(
            t, dt, [] {}, [] {});
        _air.CountTrickSpin(t, _currentPose, dt);
        return;
    }
    const bool spinning = !_grounded && PhysicsTime() - _groundedTime > c.groundReleaseSafeExtraTime;
    _air.Recover(c, *this, dt, _failedLanding, _movementDisabed, _grounded, spinning, _turn, _currentPose);
}

// ---------------------------------------------------------------- physics step: the playback

void GhostController::FixedUpdate(float fixedDt) {
    if (IsReplaying() && _recording) {
        PlaybackStep(fixedDt);
    }
}

// Tells the ghost's own subscribers first and then the running mode, if it handles ghosts.
// continuing is true for a lap that ended inside the recording and false when the recording is
// over.
void GhostController::ReportRaceCompleted(bool continuing) {
    OnGhostRaceCompleted(*this, continuing);
    // The running mode is looked up each time: the ghost may outlive the mode that spawned it.
    const GameManager* game = GameManager::Of(*this);
    if (auto* mode = game ? dynamic_cast<IModeWithGhosts*>(game->RunningMode()) : nullptr) {
        mode->OnGhostRaceCompleted(*this, continuing);
    }
}

void GhostController::PlaybackStep(float fixedDt) {
    engine::Rigidbody* body = _rb.Get();
    engine::Transform& transform = GetTransform();
    // The playback gets the present place and heading and answers with the next ones. step.applied
    // is null in a step that has no sample to apply.
    const GhostPlayback::Step step = _playback.FixedStep(fixedDt, transform.Position(), transform.Rotation());
    if (step.finished) {
        // Stopped before the report, so handlers see a ghost at rest and may start it again
        // without this undoing it.
        ApplyStopped();
        ReportRaceCompleted(false);
        return;
    }
    if (step.applied != nullptr) {
        // SetIsGrounded reads this while the sample is applied, for the heading and for a failing
        // trick. It must be null again afterwards, or later calls would use an old sample.
        _applying = step.applied;
        GhostSampleOutcome outcome;
        // Both collections are needed; if one is missing, tricks and poses are both left out.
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
        // The sideways share of the motion: 0 when riding straight ahead, 1 when sliding fully
        // across, about 0.71 at 45 degrees. It is 0 when the ghost hardly moves, as there is no
        // direction to divide out.
        _perpendicularDragValue = _hPushMagnitude > 1e-6f
                                      ? std::fabs(glm::dot(right, step.horizontalPush / _hPushMagnitude))
                                      : 0.0f;
        ShowMoves(*step.applied);
        if (outcome.lapEnded) {
            ReportRaceCompleted(true);
        }
        if (!IsReplaying()) {
            return;  // a handler stopped the ghost
        }
    }
    ProbeTrack(fixedDt);
    if (body != nullptr) {
        body->SetVelocity(engine::Vec3(0.0f));
    }
    // A warp sets the transform directly, so the body does not sweep through the space between.
    // Normal steps go through the body, and the heading below makes the same choice by its own
    // flag.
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

void GhostController::ShowMoves(const GhostData::Snapshot& sample) {
    // Keeps the address, not a copy, so the sample must belong to the recording and not be a
    // temporary. The first sample has nothing to be compared with and shows no move.
    const GhostData::Snapshot* previous = std::exchange(_previous, &sample);
    if (previous == nullptr) {
        return;
    }
    const GhostSampleCues cues = GhostSampleCues::Between(*previous, sample);
    if (cues.jump) {
        _onJumpShown();
    }
    if (cues.landed || cues.fell) {
        // The argument tells the two apart: true for a landing, false for a fall without one.
        _onLandShown(cues.landed);
    }
}

void GhostController::ShowTrick() {
    _onTrickShown(_currentTrick, _currentPose, 0.0f);
}

void GhostController::OnAnimEvent(std::string_view name) {
    // Handled before the replay check, because gestures are played while the ghost is stopped.
    if (name == "ResetAction") {
        SetAction(false);  // a gesture ended
        return;
    }
    // The model's own hops (off a lift's chair) while it replays; the playback does the rest.
    if (!IsReplaying()) {
        return;
    }
    // The event name has to match the ghost's stance, so an event for the other stance is ignored.
    // Ground hits are also ignored on a rail.
    if ((name == "JumpSound" && !_goofy) || (name == "JumpSoundGoofy" && _goofy)) {
        _onJumpShown();
    } else if (((name == "HitGroundSound" && !_goofy) || (name == "HitGroundSoundGoofy" && _goofy)) &&
               !_railing) {
        _onLandShown(true);
    }
}

void GhostController::ProbeTrack(float fixedDt) {
    const auto* physics = GetScene().GetSystem<engine::PhysicsScene>();
    if (physics == nullptr || config == nullptr) {
        return;
    }
    const PlayerControllerConfig& c = Config();
    const GroundProbeResult probe =
        ProbeGround(*physics, GetTransform().Position(), c, RiderGroundLayers::Get());
    // A miss keeps the last normal, so the model does not tip over in the air. The height becomes
    // one more than the longest ray, 6 for a ray of 5, which no hit within that range can give.
    if (probe.hit) {
        _rayNormal = probe.rayNormal;
        _groundHeight = probe.groundHeight;
    } else {
        _groundHeight = c.maxRayToGroundDistance + 1.0f;
    }
    // Turns part of the way in each physics step, which smooths edges in the track: a step of 0.02
    // with a speed of 10 covers a fifth of the angle. Update tilts the model to this normal.
    _trackNormal = M::SafeNormalize(M::Slerp(_trackNormal, _rayNormal, fixedDt * c.groundNormalLerpSpeed));
}

}  // namespace game
