/*
 * Each LateUpdate steps the phase of the active axes and turns the sines into three angles. They
 * are applied to the rest rotation captured in Awake, not to the current one, so the wobble does
 * not build up.
 */
#include "game/ui/anim/WobbleHelper.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"

namespace game {

float WobbleHelper::AdvancePhase(float phase, float dt, float frequency) {
    float wrapped = std::fmod(phase + dt, 360.0f);
    // fmod keeps the sign of its first argument, so a negative sum is shifted up: -10 becomes 350.
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped * frequency;
}

engine::Transform& WobbleHelper::Target() const {
    return overrideTransform != nullptr ? *overrideTransform : GetTransform();
}

void WobbleHelper::Awake() {
    _rotation = Target().Rotation();
}

void WobbleHelper::LateUpdate(float) {
    const float dt = GetClock().UnscaledDeltaTime();
    if (xAmplitude != 0.0f) {
        _tX = AdvancePhase(_tX, dt, xFrequency);
    }
    if (yAmplitude != 0.0f) {
        _tY = AdvancePhase(_tY, dt, yFrequency);
    }
    if (zAmplitude != 0.0f) {
        _tZ = AdvancePhase(_tZ, dt, zFrequency);
    }
    _xRot = std::sin(_tX) * xAmplitude;
    _yRot = std::sin(_tY) * yAmplitude;
    _zRot = std::sin(_tZ) * zAmplitude;
    Target().SetRotation(_rotation * engine::MathOps::Euler({_xRot, _yRot, _zRot}));
}

}  // namespace game
