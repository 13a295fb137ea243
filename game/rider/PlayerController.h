#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/TransformsCollection.h"
#include "game/rider/RiderSetup.h"
#include "game/rider/RiderView.h"
#include "game/rider/air/AirMotion.h"
#include "game/rider/air/LandingJudge.h"
#include "game/rider/air/SpinCount.h"
#include "game/rider/animation/RiderAnimationDrive.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/movement/GroundMotion.h"
#include "game/rider/movement/Hittable.h"
#include "game/rider/powerups/HeldPowerups.h"
#include "game/rider/powerups/PowerupReceiver.h"
#include "game/rider/rails/RailBalance.h"
#include "game/rider/rails/RailPlane.h"
#include "game/rider/staging/RiderDress.h"
#include "game/rider/staging/RiderStaging.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

class Checkpoint;
struct PlayerControllerConfig;
struct PoseConfig;
struct TrickConfig;
struct GroundProbeResult;

// The snowboarder: one per racing player (a ghost is a rider of its own, GhostController).
// It owns the rider's rigid body, reads the four inputs its input source writes each frame,
// finds the ground under the board with a line cast against "Track", "Ramp" and "Rail", turns,
// carves and accelerates down the slope, flies, performs tricks, poses and spins, judges the
// landing, tumbles after a bad one, grinds rails, and drives the model's animation controller.
// Its events are the bus to the HUD, effects, sounds, trick ring and tracking.
//
// Physics work runs in FixedUpdate (fixed dt), the rest in Update; the body only yaws, the
// visible model (geometryRoot > trickRoot > spinRoot) pitches and rolls with the track and the
// tricks (RiderAnimationDrive, AirMotion). Build one with RiderRig
// (game/rider/movement/RiderRig.h) or from a template that sets the RiderSetup values.
class PlayerController : public RiderView, public RiderSetup, public RiderStaging, public IPowerupReceiver {
  public:
    using FailedLandingReason = game::FailedLandingReason;
    using Gesture = RiderStaging::Gesture;

    PlayerController();
    ~PlayerController() override;

    // --- template values besides the shared RiderSetup ones
    const engine::Template* snowTrailPrefab = nullptr;  // the trail effect comes with the rider effects
    engine::Ref<engine::Transform> poseBoxRoot;
    engine::Ref<engine::Transform> trickBoxRoot;
    const engine::Template* cameramanPrefab = nullptr;
    float maxFallLookAngle = 0.0f;
    engine::Curve fallLookAngleCurve;

    // --- events: the rider's bus (RiderView)

    // --- inputs (written every frame by the input source or the ghost playback)
    virtual float TurnInput() const { return _inputTurn; }
    virtual void SetTurnInput(float value);
    // True while less than jumpSafeNotGroundedTime has passed since the last jump.
    virtual bool JumpInput() const;
    // The jump fires when the held button is released.
    virtual void SetJumpInput(bool value);
    virtual bool BoostInput() const { return _inputBoost; }
    virtual void SetBoostInput(bool value);
    virtual bool TrickInput() const { return _inputTrick; }
    virtual void SetTrickInput(bool value);

    // --- state
    virtual bool HasFailedLanding() const { return _failedLanding; }
    virtual void SetHasFailedLanding(bool value);
    virtual bool TrickStarted() const { return _air.usedTrick || _air.trickSuccessPending; }
    virtual bool SpinStarted() const { return _air.usedSpin; }
    virtual bool IsRailing() const { return _isRailing; }
    virtual void SetIsRailing(bool value) { _isRailing = value; }
    virtual bool IsGrounded() const { return _isGrounded; }
    // The landing logic: a change from air to ground judges the touchdown.
    virtual void SetIsGrounded(bool value);
    virtual bool IsGoofy() const { return _goofy; }
    virtual void SetIsGoofy(bool value) { _goofy = value; }
    virtual Cameraman* CameramanInstance() const { return _cameraman.Get(); }
    virtual void SetCameramanInstance(Cameraman* cameraman) { _cameraman = cameraman; }
    virtual engine::Transform* CameraInstance() const;
    virtual engine::Transform* CameraInstanceUI() const;
    virtual const TrickConfig* CurrentTrick() const { return _currentTrick; }
    virtual void SetCurrentTrick(const TrickConfig* trick) { _currentTrick = trick; }
    virtual const PoseConfig* CurrentPose() const { return _currentPose; }
    virtual void SetCurrentPose(const PoseConfig* pose) { _currentPose = pose; }
    virtual bool MovementDisabed() const { return _movementDisabed; }
    void SetMovementDisabed(bool value) override;
    virtual bool IsKinematic() const;
    virtual void SetIsKinematic(bool value);
    virtual bool ForcedIdlePose() const { return _forcedIdlePose; }
    virtual void SetForcedIdlePose(bool value);
    // How long standing up from a lift seat takes when the model has no animation to say so.
    static constexpr float c_sitSequenceDuration = 1.0f;
    virtual bool Seated() const { return _seated || _seatedOverride; }
    virtual void SetSeated(bool value);
    virtual bool Action() const { return _action; }
    virtual void SetAction(bool value);
    FailedLandingReason LastLandingFailReason() const { return _lastFailedLandingReason; }
    engine::Transform* CurrentyOverridenResetPoint() const { return _overriddenResetPoint.Get(); }
    void SetCurrentyOverridenResetPoint(engine::Transform* point) { _overriddenResetPoint = point; }

    // --- operations
    virtual void SpawnCameraman();
    virtual void FallAndTumble();
    void ResetPosition(bool withTransition) override;
    virtual void ResetCameraman(bool withWarp);
    virtual void WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                                std::function<void()> onComplete, bool ignoreCameraman);
    virtual void ForceMoveToPosition(const engine::Vec3& pos, const engine::Quat& rot, float targetTime,
                                     std::function<void()> onComplete);
    virtual void SmashObstacle(IHittable* hittable);
    virtual float AddChargeValue(float value);
    virtual bool AcquireTrick(const TrickConfig* trick);
    bool AcquireTrick(TrickPowerup& box) override;
    virtual bool AquirePose(const PoseConfig* pose);
    bool AquirePose(PosePowerup& box) override;
    virtual void DropPose();
    virtual void DropTrick();
    // Takes a checkpoint as the reset point; false (nothing changes) when it is the last one taken.
    virtual bool Checkpoint(const game::Checkpoint& cPoint);
    virtual void Lap(int count, int maxLaps, float transferTime);
    virtual void PlayGesture(Gesture gesture);
    virtual void PlayRandomGesture();
    virtual void Sit();

    // --- looks: the player's board and colour, see-through by ditherAlpha (-1: opaque as it is)
    // The selected character (set by the spawner); without one the looks do nothing.
    const SelectableCharactersConfig::CharacterData* CharacterData() const { return _dress.Character(); }
    void SetCharacterData(const SelectableCharactersConfig::CharacterData* character) {
        _dress.SetCharacter(character);
    }
    // Board `boardIdx` of the game's catalogue; nothing without a character, a game manager with
    // boards or a default board renderer.
    virtual void OverrideBoard(int boardIdx, float ditherAlpha);
    // Colour entry `colorIdx` of the character; nothing without a character, a game manager or a body.
    virtual void OverrideColor(int colorIdx, float ditherAlpha);
    // The added board if any, else the object of the default board renderer (null without one).
    virtual engine::GameObject* GetCurrentBoard() const;
    // The object of the body renderer, or null.
    virtual engine::GameObject* GetBody() const;
    const RiderLooks& Looks() const;
    RiderStaging& Staging() override { return *this; }

    // --- motion access for props and effects
    virtual engine::Vec3 GetDirectionalSpeed() const;
    virtual engine::Vec3 SetDirectionalSpeed(const engine::Vec3& velocity);
    virtual engine::Vec3 GetHorizontalPush() const { return _horizontalPush; }
    virtual float GetVerticalPush() const { return _verticalVelocity; }
    virtual void ForceMove(const engine::Vec3& direction);

    // --- read-outs (cheap, no side effects)
    virtual float GetBonusSpeedChargeValue() const;
    virtual float GetAbsolutePotentialBonusSpeedChargeValue() const { return _pendingBoostChargeLevel; }
    virtual float GetTotalBonusSpeedChargeValue() const;
    virtual float GetCompoundBonusSpeedChargeValue() const;
    virtual float GetCurrentHorizontalSpeedValue() const;
    virtual float GetCurrentBoostedHorizontalSpeedValue() const;
    virtual float GetAbsoluteHorizontalSpeedValue() const { return _hPushMagnitude; }
    virtual float GetCurrentTrickCompletenessRatio() const;
    virtual float GetDragFactor() const { return _perpendicularDragValue; }
    virtual float GetRailBallance() const { return _goofy ? -_rail.balance : _rail.balance; }
    float GetRemainingPoseValue() const;
    // Raw charge values (0..maxBonusChargeLevel) and speeds, for tests, tracking and the HUD.
    float BonusChargeLevel() const { return _bonusChargeLevel; }
    float BoostCharge() const { return _curBoost; }
    float CurrentRotationVelocity() const { return _curRotVel; }
    float GroundHeight() const { return _groundHeight; }
    engine::Vec3 TrackNormal() const { return _trackNormal; }
    engine::Vec3 RayNormal() const override { return _rayNormal; }
    float AnimTurnValue() const override { return _drive.TurnValue(); }
    bool RailAssistActive() const { return _railAssistActive; }
    const SpinCount& Spin() const { return _air.spin; }
    // The value last written to the animation integer "AirPose" (-1 shrug, -2 trick without pose).
    int AirPose() const { return _drive.AirPose(); }
    float CurrentTrickTime() const { return _air.curTrickTime; }
    engine::Rigidbody* Body() const { return _rb.Get(); }
    engine::Collider* RiderCollider() const { return _myColldier.Get(); }

    // Seeds the rider's own random numbers (rail wobble, gestures, seat delays).
    void SetRandomSeed(std::uint64_t seed) { _random.Reseed(seed); }
    // Puts the balance on a rail at a value (tests, ghosts).
    void SetRailBallance(float balance) { _rail.balance = balance; }

    // The rider a collider belongs to, or null (track props find who touched them).
    static PlayerController* GetControllerFromCollider(const engine::Collider* collider);

    // --- IPowerupReceiver
    const Cameraman* PowerupCamera() const override { return _cameraman.Get(); }
    engine::Component& PowerupRoutineOwner() override { return *this; }

    // --- lifecycle
    void Awake() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void FixedUpdate(float fixedDt) override;
    void OnDestroy() override;

  protected:
    virtual void OnAnimEvent(std::string_view name);
    virtual bool CheckSafeLanding(FailedLandingReason& reason);
    virtual engine::Routine FailRoutine(float duration);
    virtual engine::Routine DelayedActionRoutine(float delay, std::function<void()> onComplete);
    virtual engine::Routine TranslateToPoint(engine::Vec3 pos, engine::Quat rot, float targetTime,
                                             std::function<void()> onComplete);

    double PhysicsTime() const;

  private:
    // Physics step pieces.
    void StepStoppedOrFallen(float fixedDt);
    void StepGroundProbe();
    void TakeRail(const GroundProbeResult& probe);
    void StepRailAssistProbe();
    void StepOnSnow(float fixedDt);
    void StepRailing(float fixedDt);
    void TurnTowardPush(float fixedDt);
    void StepSpeedCap(float fixedDt);
    void StepGravity(float fixedDt);
    // Per-frame pieces.
    void StepCharges(float dt);
    void StepRailBalance(float dt);
    void StepAnimationValues(float dt, float boostRatio);
    void StepAirPose(float dt);
    void StepCamera();
    void StepTricksAndSpins(float dt);
    void StepTrickBranch(float dt);
    void StepRailCoolness(float dt);
    // Air.
    void ExecuteJump();
    void SafeTouchdown();
    void SetTrickCommandReady(bool value) { _trickCommandReady = value; }
    void SetAnimFlag(std::string_view name, bool value) { RiderAnimationDrive::SetFlag(*this, name, value); }
    void SetAnimInteger(std::string_view name, int value) {
        RiderAnimationDrive::SetInteger(*this, name, value);
    }
    void PlaceAt(const engine::Vec3& pos, const engine::Quat& rot);
    void FinishResetTransition();
    void SetPowerupBoxesVisible(bool visible);

    static engine::ColliderRegistry<PlayerController>& ControllerColliderCache();

    // Control flags.
    bool _movementDisabed = false;
    bool _forcedIdlePose = false;
    bool _seated = false;
    bool _seatedOverride = false;
    RiderDress _dress{*this};  // the character, board and colour on the model
    bool _action = false;
    // Input latches.
    float _inputTurn = 0.0f;
    bool _inputBoost = false;
    bool _jumpCommandReady = false;
    bool _trickCommandReady = false;
    bool _inputTrick = false;
    // Race.
    int _lastCheckpoint = -1;
    engine::Ref<engine::Transform> _overriddenResetPoint;
    // Parts found at creation.
    engine::Ref<TransformsCollection> _transformsCollection;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Collider> _myColldier;
    engine::Ref<Cameraman> _cameraman;
    engine::Ref<engine::GameObject> _snowTrail;
    engine::Subscription _animEventSub;
    HeldPowerups _boxes;
    const TrickConfig* _currentTrick = nullptr;
    const PoseConfig* _currentPose = nullptr;
    // Movement state.
    float _curBoost = 0.0f;
    float _curSlopeBoost = 0.0f;
    float _hPushMagnitude = 0.0f;
    int _lastTrailIdx = -1;
    engine::Vec3 _horizontalPush{0.0f};
    engine::Vec3 _trackNormal = engine::kVecUp;
    engine::Vec3 _rayNormal = engine::kVecUp;
    engine::Vec3 _refFailSlowdownVel{0.0f};
    engine::Quat _failOrientation = engine::kIdentityRotation;
    engine::Quat _flyOrientation = engine::kIdentityRotation;
    bool _failedLanding = false;
    double _groundedTime = 0.0;
    float _curRotVel = 0.0f;
    bool _goofy = false;
    float _perpendicularDragValue = 0.0f;
    GroundMotion::SlopeSettle _slopeSettle;  // when the slope turns a board left alone
    bool _isGrounded = false;
    float _bonusChargeLevel = 0.0f;
    float _curBonusSpeed = 0.0f;
    float _verticalVelocity = 0.0f;
    float _groundHeight = 0.0f;
    // The model as the ride moves it, and the trick, pose and spin in the air.
    RiderAnimationDrive _drive;
    AirMotion _air;
    // Air state.
    float _pendingBoostChargeLevel = 0.0f;
    std::uint8_t _defaultConstraints = 0;
    double _lastJumpTime = -1e9;
    float _poseTime = 0.0f;
    // Rail state.
    bool _isRailing = false;
    engine::Ref<engine::Rigidbody> _currentRailRb;
    RailBalance _rail;
    RailPlane _railPlane;
    bool _railAssistActive = false;
    bool _wasRailing = false;
    FailedLandingReason _lastFailedLandingReason = FailedLandingReason::none;
    engine::RoutineHandle _failRoutine;
    // The body's orientation during a physics step, written once at its end.
    engine::Quat _stepRotation = engine::kIdentityRotation;
    bool _rotationChanged = false;
    bool _inPhysicsStep = false;
    engine::Random _random;
};

}  // namespace game
