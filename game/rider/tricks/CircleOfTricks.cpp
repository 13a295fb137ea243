#include "game/rider/tricks/CircleOfTricks.h"

namespace game {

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
