#pragma once

#include <algorithm>
#include <memory>

#include "engine/core/Event.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostFade.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/rider/PlayerController.h"

namespace game {

class TricksCollection;
class PosesCollection;

// A rider driven by a recording instead of a player. Its body moves kinematically
// between the recorded positions; the recorded flags are replayed into the rider's
// state, so animation, trail, effects and sounds follow; tricks and poses come back
// from the catalogue numbers. It fades in and out with a dither and never has a
// camera of its own.
class GhostController : public PlayerController {
  public:
    // --- template values
    const TricksCollection* compatibleTricks = nullptr;  // must be the recorder's collections
    const PosesCollection* compatiblePoses = nullptr;
    float maxNonMovementWarpDistance = 20.0f;  // a longer step while movement is off is a teleport
    float fadeOutTime = GhostFade::c_defaultFadeOutTime;
    float fadeGeoMultiplier = 0.65f;  // halved at creation: the opacity of a fully shown ghost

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

    // Starts the dither fade toward shown or hidden (nothing when unchanged).
    void SetVisibility(bool visible);
    float VisibilityValue() const { return _fade.Value(); }
    void SetVisibilityValue(float value);
    // The opacity the ghost's renderers take: fadeGeoMultiplier × the fade value.
    float Opacity() const { return fadeGeoMultiplier * std::max(0.0f, _fade.Value()); }

    // --- the rider's operations, replaced
    float TurnInput() const override { return _turn; }
    void SetTurnInput(float value) override { _turn = value; }
    bool JumpInput() const override { return _jump; }
    void SetJumpInput(bool value) override { _jump = value; }
    bool BoostInput() const override { return _boost; }
    void SetBoostInput(bool value) override { _boost = value; }
    bool TrickInput() const override { return _trick; }
    void SetTrickInput(bool value) override { _trick = value; }
    bool IsRailing() const override { return _railing; }
    void SetIsRailing(bool value) override;
    void SetIsGrounded(bool value) override;
    engine::Transform* CameraInstance() const override { return nullptr; }
    engine::Transform* CameraInstanceUI() const override { return nullptr; }
    void SetCurrentTrick(const TrickConfig* trick) override;
    void SetCurrentPose(const PoseConfig* pose) override;
    void SetIsKinematic(bool value) override;
    bool Seated() const override { return _seatedGhost; }
    void SetSeated(bool value) override;
    void DropPose() override {}
    void DropTrick() override {}

    float GetBonusSpeedChargeValue() const override { return ChargeRatio(); }
    float GetAbsolutePotentialBonusSpeedChargeValue() const override { return ChargeRatio(); }
    float GetTotalBonusSpeedChargeValue() const override { return ChargeRatio(); }
    engine::Vec3 GetDirectionalSpeed() const override;
    engine::Vec3 SetDirectionalSpeed(const engine::Vec3& velocity) override { return velocity; }
    engine::Vec3 GetHorizontalPush() const override { return _horizontalPush; }
    float GetVerticalPush() const override { return _verticalVelocity; }
    float GetAbsoluteHorizontalSpeedValue() const override { return _hPushMagnitude; }
    float GetDragFactor() const override { return _perpendicularDragValue; }

    // Called by the sample replay: the bonus read-outs show full charge from now on.
    void SetGhostCharged() { _ghostCharged = true; }

    void Awake() override;
    void Update(float dt) override;
    void FixedUpdate(float fixedDt) override;

  protected:
    void OnAnimEvent(std::string_view name) override;
    bool CheckSafeLanding(FailedLandingReason& reason) override;

  private:
    float ChargeRatio() const { return _ghostCharged ? 1.0f : 0.0f; }
    void PlaybackStep(float fixedDt);
    void ReportRaceCompleted(bool continuing);
    // Movement off, inputs cleared, fading out (the playback has stopped).
    void ApplyStopped();

    std::shared_ptr<const GhostData> _recording;
    GhostPlayback _playback;
    GhostFade _fade;
    const GhostData::Snapshot* _applying = nullptr;  // the sample being replayed, during its step
    bool _jump = false, _boost = false, _trick = false, _railing = false, _seatedGhost = false;
    float _turn = 0.0f;
    bool _ghostCharged = false;
    engine::Vec3 _horizontalPush{0.0f};
    float _verticalVelocity = 0.0f;
    float _hPushMagnitude = 0.0f;
    float _perpendicularDragValue = 0.0f;
};

}  // namespace game
