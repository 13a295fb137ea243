#include "game/rider/props/WobbleHelper.h"

#include <cmath>
#include <numbers>

#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// Advances a phase (kept within one swing so it never loses precision) and answers the axis offset.
float Swing(float& phase, float frequency, float amplitude, float dt) {
    phase = std::fmod(phase + frequency * dt, 1.0f);
    return amplitude * std::sin(phase * 2.0f * std::numbers::pi_v<float>);
}

}  // namespace

engine::Transform& WobbleHelper::Target() const {
    return overrideTransform ? *overrideTransform : GetTransform();
}

void WobbleHelper::Start() {
    rotation = Target().LocalRotation();
}

void WobbleHelper::Update(float dt) {
    xRot = Swing(tX, xFrequency, xAmplitude, dt);
    yRot = Swing(tY, yFrequency, yAmplitude, dt);
    zRot = Swing(tZ, zFrequency, zAmplitude, dt);
    Target().SetLocalRotation(rotation * engine::MathOps::Euler(engine::Vec3(xRot, yRot, zRot)));
}

}  // namespace game
