#pragma once

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Rigidbody.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostFade.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/rider/RiderSetup.h"
#include "game/rider/RiderView.h"
#include "game/rider/air/AirMotion.h"
#include "game/rider/animation/RiderAnimationDrive.h"
#include "game/rider/rails/RailBalance.h"
#include "game/rider/staging/RiderDress.h"
#include "game/rider/staging/RiderStaging.h"
#include "game/services/VoiceKinds.h"

namespace game {

class IPlayerSeat;
class MultiWorldHelper;
class TricksCollection;
class PosesCollection;

// A rider driven by a recording instead of a player: a rider of its own, not the physics rider.
// Its kinematic body moves between the recorded positions (GhostPlayback); the recorded flags
// become its state (ApplyGhostSample), which it shows through what every rider shares: the
// model and its looks (RiderDress), the animation drive and the trick, pose and spin in the air
// (RiderAnimationDrive, AirMotion) and whatever presents a RiderView (effects, sounds, trail).
// Tricks and poses come back from the catalogue numbers. It judges nothing and earns nothing:
// it raises none of the rider's own jump, landing, trick or spin events, and shows the moves its
// recording tells through its presenter cues instead (GhostSampleCues). It fades in and out with
// a dither and never has a camera of its own.
class GhostController : public RiderView, public RiderSetup, public RiderStaging {
  public:
    // The kind of a ghost's sound voices, as the audio recording (and the run report) tells them.
    static constexpr std::string_view c_voiceKind = c_ghostVoiceKind;

    // --- template values
    const TricksCollection* compatibleTricks = nullptr;  // must be the recorder's collections
    const PosesCollection* compatiblePoses = nullptr;
    float maxNonMovementWarpDistance = 20.0f;  // a longer step while movement is off is a teleport
    float fadeOutTime = GhostFade::c_defaultFadeOutTime;
    float fadeGeoMultiplier = 0.65f;            // halved at creation: the opacity of a fully shown ghost
    engine::Ref<MultiWorldHelper> worldHelper;  // which parts go onto one player's layers (may be missing)
    float soundLoudness = 0.5f;  // its sounds play at this share of a rider's: quieter, as a ghost

    // The fade value changed (the name plate follows it).
    engine::Event<float> OnFadeValueChange;
    // The ghost ended a lap (true: it left a lift seat) or its recording (false). The
    // running mode hears it too when it races ghosts (IModeWithGhosts).
    engine::Event<GhostController&, bool> OnGhostRaceCompleted;

    std::shared_ptr<const GhostData> Recording() const { return _recording; }
    void SetRecording(std::shared_ptr<const GhostData> recording);

    // Starts from the first sample; nothing when playing already, or without a
    // recording of more than 3 samples.
    void PlayGhostData();
    // Back to the start, movement off, hidden; nothing unless playing.
    void StopPlayback();
    bool IsReplaying() const { return _playback.IsReplaying(); }
    double PlaybackTime() const { return _playback.PlaybackTime(); }

    // Puts the world helper's parts onto that player's private layers; nothing for none.
    void SetWorldLayers(const IPlayerSeat* player);

    // Starts the dither fade toward shown or hidden (nothing when unchanged).
    void SetVisibility(bool visible);
    float VisibilityValue() const { return _fade.Value(); }
    void SetVisibilityValue(float value);
    // The opacity the ghost's renderers take: fadeGeoMultiplier × the fade value.
    float Opacity() const { return fadeGeoMultiplier * std::max(0.0f, _fade.Value()); }

    // --- its state as the replayed samples set it (ApplyGhostSample)
    void SetIsGoofy(bool value) override { _goofy = value; }
    void SetIsRailing(bool value) { _railing = value; }
    // A touchdown ends the air motion and turns the body to the sample's heading.
    void SetIsGrounded(bool value);
    void SetJumpInput(bool value) { _jump = value; }
    void SetTrickInput(bool value) { _trick = value; }
    void SetBoostInput(bool value) { _boost = value; }
    void SetTurnInput(float value) { _turn = value; }
    void SetSeated(bool value);
    // The fall the model plays (which of the two, from the spins and the stance).
    void FallAndTumble();
    void SetHasFailedLanding(bool value);
    // A new trick raises OnTrickAcquired, none OnTrickRemoved; a new pose OnPoseAquisitionUpdate.
    void SetCurrentTrick(const TrickConfig* trick);
    void SetCurrentPose(const PoseConfig* pose);
    // The bonus read-outs show full charge from now on (a sample carried the bonus flag).
    void SetGhostCharged() { _ghostCharged = true; }
    bool JumpInput() const { return _jump; }

    // --- the game flow's commands (IPlayerRider)
    // Movement off holds the ghost (its playback stops it); on lets it ride.
    void SetMovementDisabed(bool value) override;
    // Back at once at its start place (a ghost has no reset transition).
    void ResetPosition(bool withTransition) override;

    // --- looks: the recorded board and colour, see-through by ditherAlpha (-1: as it is)
    const SelectableCharactersConfig::CharacterData* CharacterData() const { return _dress.Character(); }
    void SetCharacterData(const SelectableCharactersConfig::CharacterData* character) {
        _dress.SetCharacter(character);
    }
    void OverrideBoard(int boardIdx, float ditherAlpha);
    void OverrideColor(int colorIdx, float ditherAlpha);
    engine::GameObject* GetCurrentBoard() const override { return _dress.CurrentBoard(); }
    engine::GameObject* GetBody() const { return _dress.Body(); }

    // --- after its race (RiderStaging): the podium places a stopped ghost, which then cheers
    void WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                        std::function<void()> onComplete, bool ignoreCameraman) override;
    // Lets go of the recorded trick or pose (raising OnTrickRemoved / OnPoseAquisitionUpdate).
    void DropPose() override { SetCurrentPose(nullptr); }
    void DropTrick() override { SetCurrentTrick(nullptr); }
    // The body is always kinematic: the recording moves it.
    void SetIsKinematic(bool /*value*/) override {}
    void PlayGesture(Gesture gesture) override;

    // --- RiderView
    float TurnInput() const override { return _turn; }
    bool BoostInput() const override { return _boost; }
    bool TrickInput() const override { return _trick; }
    bool MovementDisabed() const override { return _movementDisabed; }
    bool ForcedIdlePose() const override { return false; }
    bool Seated() const override { return _seated; }
    bool Action() const override { return _action; }
    bool IsGrounded() const override { return _grounded; }
    bool IsRailing() const override { return _railing; }
    bool IsGoofy() const override { return _goofy; }
    bool HasFailedLanding() const override { return _failedLanding; }
    // A ghost judges no landing.
    FailedLandingReason LastLandingFailReason() const override { return FailedLandingReason::none; }
    bool TrickStarted() const override { return _air.usedTrick || _air.trickSuccessPending; }
    bool SpinStarted() const override { return _air.usedSpin; }
    const TrickConfig* CurrentTrick() const override { return _currentTrick; }
    const PoseConfig* CurrentPose() const override { return _currentPose; }
    engine::Transform* CameraInstanceUI() const override { return nullptr; }
    const RiderLooks& Looks() const override { return _dress.Looks(); }
    RiderStaging& Staging() override { return *this; }
    engine::Vec3 TrackNormal() const override { return _trackNormal; }
    // What its presenters show: the recording's jumps, touchdowns, falls and tricks.
    PresenterCues Cues() override { return {_onJumpShown, _onLandShown, _onTrickShown, _onShrugShown}; }
    // The unit direction of the recorded motion.
    engine::Vec3 GetDirectionalSpeed() const override;
    // Every charge read-out: full once a sample carried the bonus flag, else none.
    float GetBonusSpeedChargeValue() const override { return ChargeRatio(); }
    float GetTotalBonusSpeedChargeValue() const override { return ChargeRatio(); }
    float GetCompoundBonusSpeedChargeValue() const override { return ChargeRatio(); }
    float GetCurrentHorizontalSpeedValue() const override;
    float GetCurrentBoostedHorizontalSpeedValue() const override;
    float GetAbsoluteHorizontalSpeedValue() const override { return _hPushMagnitude; }
    float GetCurrentTrickCompletenessRatio() const override;
    float GetRemainingPoseValue() const override;
    float GetDragFactor() const override { return _perpendicularDragValue; }
    float GetRailBallance() const override { return _goofy ? -_rail.balance : _rail.balance; }
    // The recorded motion between the current and the next sample.
    engine::Vec3 GetHorizontalPush() const { return _horizontalPush; }
    float GetVerticalPush() const { return _verticalVelocity; }

    void Awake() override;
    void Update(float dt) override;
    void FixedUpdate(float fixedDt) override;

  private:
    float ChargeRatio() const { return _ghostCharged ? 1.0f : 0.0f; }
    double PhysicsTime() const;
    void PlaybackStep(float fixedDt);
    // The rider's ground line under the ghost: the track normal follows the snow it rides over.
    void ProbeTrack(float fixedDt);
    void ReportRaceCompleted(bool continuing);
    // Movement off, inputs and motion cleared, fading out (the playback has stopped).
    void ApplyStopped();
    void StepRailBalance(float dt);
    void StepAnimation(float dt, float boostRatio);
    void StepAirMotion(float dt);
    // The recording's moves between the last sample and this one, and the model's clip events.
    void ShowMoves(const GhostData::Snapshot& sample);
    void ShowTrick();
    void OnAnimEvent(std::string_view name);
    void SetAction(bool value);
    engine::Routine AfterRoutine(float delay, std::function<void()> action);

    std::shared_ptr<const GhostData> _recording;
    GhostPlayback _playback;
    GhostFade _fade;
    engine::Ref<engine::Rigidbody> _rb;
    const GhostData::Snapshot* _applying = nullptr;  // the sample being replayed, during its step
    const GhostData::Snapshot* _previous = nullptr;  // the sample replayed before it
    // What the presenters show of its moves (never the rider's own outcome events).
    engine::Event<> _onJumpShown;
    engine::Event<bool> _onLandShown;
    engine::Event<const TrickConfig*, const PoseConfig*, float> _onTrickShown;
    engine::Event<> _onShrugShown;
    engine::Subscription _animEventSub;
    // The recorded state.
    bool _jump = false, _boost = false, _trick = false;
    float _turn = 0.0f;
    bool _movementDisabed = true;
    bool _action = false;  // a gesture plays (on the podium)
    bool _seated = false, _railing = false, _grounded = false, _goofy = false, _failedLanding = false;
    const TrickConfig* _currentTrick = nullptr;
    const PoseConfig* _currentPose = nullptr;
    float _poseTime = 0.0f;
    bool _ghostCharged = false;
    double _groundedTime = 0.0;  // physics time of the last grounded sample
    // The recorded motion.
    engine::Vec3 _horizontalPush{0.0f};
    float _verticalVelocity = 0.0f;
    float _hPushMagnitude = 0.0f;
    float _perpendicularDragValue = 0.0f;
    engine::Vec3 _trackNormal = engine::kVecUp;
    engine::Vec3 _rayNormal = engine::kVecUp;
    float _groundHeight = 0.0f;
    // How the model shows it.
    float _curBoost = 0.0f;  // the charge tuck while the jump button is held on the snow
    RailBalance _rail;
    engine::Random _random{0x6a09e667f3bcc909ull};  // the rail wobble's
    RiderDress _dress{*this};
    RiderAnimationDrive _drive;
    AirMotion _air;
};

}  // namespace game
