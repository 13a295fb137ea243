#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/core/PlayerRider.h"
#include "game/rider/air/LandingJudge.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Checkpoint;
class IHittable;
class RiderLooks;
class RiderStaging;
struct PoseConfig;
struct TrickConfig;

// A rider as the ones who present it see it: the HUD, the follow camera, effects, sounds,
// the model's poser, name plates, the ghost recorder (and later the tracker). It is the
// rider's event bus and what they read off it; presenters ask nothing of the rider. The
// physics rider (PlayerController) and the ghost rider (GhostController) are both one, each
// a rider of its own; what they share (the model, its looks, the animation drive, the air
// motion, the presenters) they hold, not inherit. It is the game flow's typed rider too
// (IPlayerRider: what a player's record commands).
class RiderView : public IPlayerRider {
  public:
    // --- events (see docs/rider.md for when each fires)
    engine::Event<> OnStartJump;
    engine::Event<bool> OnLand;  // true: safe
    engine::Event<> OnReset;
    engine::Event<const TrickConfig*> OnNewTrickStart;
    engine::Event<const TrickConfig*, const PoseConfig*, float> OnTrickSuccess;
    engine::Event<float, float> OnSpinSuccess;  // degrees (a multiple of 180), spin charge
    engine::Event<const TrickConfig*> OnTrickAcquired;
    engine::Event<const TrickConfig*> OnTrickRemoved;
    engine::Event<IHittable*> OnObstacleSmahsed;
    engine::Event<const PoseConfig*> OnPoseAquisitionUpdate;
    engine::Event<int, int, float> OnLap;  // lap count, laps, transfer time
    engine::Event<float> OnWarpWithDelay;
    engine::Event<bool> OnMovementStatusChange;  // true: movement now enabled
    engine::Event<const game::Checkpoint*> OnCheckpoint;
    engine::Event<> OnNoTrickAttempt;
    engine::Event<> OnDestroyController;
    // After the board or colour changed (the model redraws its colours).
    engine::Event<> OnLooksChanged;

    // What the presenters (effects, sounds, the trail) show of the rider's moves. For the
    // physics rider these are its own jump, landing, trick and shrug events; a ghost judges
    // nothing and raises none of those, and shows its recording's takeoffs, touchdowns,
    // falls and tricks here instead.
    struct PresenterCues {
        engine::Event<>& OnStartJump;
        engine::Event<bool>& OnLand;
        engine::Event<const TrickConfig*, const PoseConfig*, float>& OnTrickSuccess;
        engine::Event<>& OnNoTrickAttempt;
    };
    virtual PresenterCues Cues() { return {OnStartJump, OnLand, OnTrickSuccess, OnNoTrickAttempt}; }

    // --- the controls it rides with this frame
    virtual float TurnInput() const = 0;
    virtual bool BoostInput() const = 0;
    virtual bool TrickInput() const = 0;

    // --- state
    virtual bool MovementDisabed() const = 0;
    virtual bool ForcedIdlePose() const = 0;
    virtual bool Seated() const = 0;
    virtual bool Action() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsRailing() const = 0;
    virtual bool IsGoofy() const = 0;
    virtual bool HasFailedLanding() const = 0;
    virtual FailedLandingReason LastLandingFailReason() const = 0;
    virtual bool TrickStarted() const = 0;
    virtual bool SpinStarted() const = 0;
    virtual const TrickConfig* CurrentTrick() const = 0;
    virtual const PoseConfig* CurrentPose() const = 0;
    // The interface camera of the rider's follow camera (none for a ghost).
    virtual engine::Transform* CameraInstanceUI() const = 0;
    virtual const RiderLooks& Looks() const = 0;
    // The rider as the race stages it after its race (the podium).
    virtual RiderStaging& Staging() = 0;

    // --- read-outs (cheap, no side effects)
    virtual engine::Vec3 TrackNormal() const = 0;
    // What the snow trail is laid along: the last probed ground normal and the turn the
    // animation shows (a rider without its own gives the track normal and the input).
    virtual engine::Vec3 RayNormal() const { return TrackNormal(); }
    virtual float AnimTurnValue() const { return TurnInput(); }
    virtual engine::Vec3 GetDirectionalSpeed() const = 0;
    virtual float GetBonusSpeedChargeValue() const = 0;
    virtual float GetTotalBonusSpeedChargeValue() const = 0;
    virtual float GetCompoundBonusSpeedChargeValue() const = 0;
    virtual float GetCurrentHorizontalSpeedValue() const = 0;
    virtual float GetCurrentBoostedHorizontalSpeedValue() const = 0;
    virtual float GetAbsoluteHorizontalSpeedValue() const = 0;
    virtual float GetCurrentTrickCompletenessRatio() const = 0;
    virtual float GetRemainingPoseValue() const = 0;
    virtual float GetDragFactor() const = 0;
    virtual float GetRailBallance() const = 0;
};

}  // namespace game
