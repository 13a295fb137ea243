#include "game/rider/tricks/CircleOfTricks.h"

#include <glm/geometric.hpp>

#include "engine/core/MathOps.h"

namespace game {

engine::Vec3 CircleOfTricks::Follow(const engine::Vec3& ringPosition, const engine::Vec3& riderPosition,
                                    const engine::Vec3& cameraPosition, const engine::Vec3& cameraForward,
                                    float dt) {
    engine::Vec3 position = ringPosition - _offset;
    // Points on one screen position lie on one ray from the camera: slide along it to the
    // rider's depth.
    float ringDepth = glm::dot(position - cameraPosition, cameraForward);
    float riderDepth = glm::dot(riderPosition - cameraPosition, cameraForward);
    if (ringDepth > 1e-4f && riderDepth > 1e-4f) {
        position = cameraPosition + (position - cameraPosition) * (riderDepth / ringDepth);
    }
    position =
        engine::MathOps::SmoothDamp(position, riderPosition, _followRefSpeed, _settings.followTime, dt);
    return position + _offset;
}

engine::Vec3 CircleOfTricks::Snap(const engine::Vec3& riderPosition) {
    _followRefSpeed = engine::Vec3(0.0f);
    return riderPosition + _offset;
}

void CircleOfTricks::Step(float dt, const CircleOfTricksInputs& rider) {
    // Visibility.
    if (_time > 0.0f) {
        _time -= dt;
        _look.groupAlpha =
            _settings.fadeTime > 0.0f ? _settings.fadeCurve.Evaluate(_time / _settings.fadeTime) : 0.0f;
        _look.groupShown = true;
    } else {
        _time = 0.0f;
        _look.groupShown = false;
    }

    // Trick progress.
    if (rider.trick != nullptr) {
        _look.trickFill = rider.trickCompleteness;
        _look.trickColor = rider.trick->color;
        _look.trickRingShown = true;
    } else {
        _look.trickFill = 0.0f;
        _look.trickRingShown = false;
    }

    // Pose ring, unless a fail outline is showing.
    if (!_failActive) {
        _look.backgroundColor = engine::Color::Black();
        _look.poseRingShown = rider.pose != nullptr;
        _look.poseRingColor = rider.pose != nullptr ? rider.pose->color : engine::Color::Clear();
    }

    // A trick in progress keeps the ring fully shown and ends a fail outline.
    if (_look.trickFill > 0.0f) {
        _failActive = false;
        _time = _settings.fadeTime;
    }

    // Pose time gauge.
    float gauge = rider.seated ? 0.0f : rider.remainingPose;
    _look.poseGaugeShown = gauge > 0.0f;
    _look.poseGaugeFill = gauge > 0.0f ? gauge : 0.0f;
}

void CircleOfTricks::OnLand(bool safe) {
    // A ring that has (almost) faded out shows nothing new.
    if (!(_time > 0.1f)) {
        return;
    }
    if (!safe) {
        _failActive = true;
        _time = _settings.fadeTimeFail;
        _look.backgroundColor = _settings.failOutlineColor;
        _look.poseRingColor = _settings.failOutlineColor;
        _look.poseRingShown = true;
        OnScalePop.Raise();
    }
}

void CircleOfTricks::OnTrickSuccess() {
    if (_time > 0.4f) {
        OnScalePop.Raise();
    }
}

void CircleOfTricks::OnMovementStatusChange(bool enabled) {
    if (!enabled) {
        _time = 0.0f;
    }
}

}  // namespace game
