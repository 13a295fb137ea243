#pragma once

#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

// The authored values of a rider's trick ring.
struct CircleOfTricksSettings {
    float fadeTime = 0.5f;      // visible time after trick progress
    float fadeTimeFail = 0.5f;  // visible time of a failed-landing outline
    float followTime = 0.1f;    // smoothing of the ring following its rider
    engine::Curve fadeCurve =
        engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  // opacity over remaining time / fadeTime
    engine::Color failOutlineColor{0.9f, 0.1f, 0.1f, 1.0f};
};

// What the ring reads from its rider each frame.
struct CircleOfTricksInputs {
    const TrickConfig* trick = nullptr;  // the held trick
    float trickCompleteness = 0.0f;      // GetCurrentTrickCompletenessRatio
    const PoseConfig* pose = nullptr;    // the held pose
    float remainingPose = 0.0f;          // GetRemainingPoseValue
    bool seated = false;
};

// What the ring shows this frame; the drawing copies it onto its images.
struct CircleOfTricksLook {
    bool groupShown = false;
    float groupAlpha = 0.0f;
    bool trickRingShown = false;
    float trickFill = 0.0f;
    engine::Color trickColor = engine::Color::Clear();
    engine::Color backgroundColor = engine::Color::Black();
    bool poseRingShown = false;
    engine::Color poseRingColor = engine::Color::Clear();
    bool poseGaugeShown = false;
    float poseGaugeFill = 0.0f;
};

// The ring around a rider that shows trick progress, the held pose and its remaining
// time, and flashes an outline on a failed landing. This is its logic: it is stepped
// once per late frame with what the rider reports and told the rider's events; it
// fades itself out when nothing happens.
class CircleOfTricks {
  public:
    explicit CircleOfTricks(CircleOfTricksSettings settings = {}) : _settings(std::move(settings)) {}

    const CircleOfTricksSettings& Settings() const { return _settings; }

    // One late frame (dt in game seconds).
    void Step(float dt, const CircleOfTricksInputs& rider);

    // Where the ring goes this frame. The ring keeps its place on the interface camera's
    // screen but moves to the rider's depth, then eases toward the rider over followTime;
    // `offset` is the ring's authored offset from the rider (taken at set-up).
    engine::Vec3 Follow(const engine::Vec3& ringPosition, const engine::Vec3& riderPosition,
                        const engine::Vec3& cameraPosition, const engine::Vec3& cameraForward, float dt);
    void SetOffset(const engine::Vec3& offset) { _offset = offset; }
    // A reset puts the ring straight onto the rider.
    engine::Vec3 Snap(const engine::Vec3& riderPosition);

    // --- the rider's events
    void OnLand(bool safe);
    void OnTrickSuccess();
    void OnMovementStatusChange(bool enabled);

    // The scale pop the drawing plays (a failed landing, a trick completed in view).
    engine::Event<> OnScalePop;

    const CircleOfTricksLook& Look() const { return _look; }
    float RemainingTime() const { return _time; }
    bool FailActive() const { return _failActive; }

  private:
    CircleOfTricksSettings _settings;
    CircleOfTricksLook _look;
    float _time = 0.0f;
    bool _failActive = false;
    engine::Vec3 _offset{0.0f};
    engine::Vec3 _followRefSpeed{0.0f};
};

}  // namespace game
