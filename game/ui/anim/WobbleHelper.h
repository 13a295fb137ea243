#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// An idle wobble: turns its target about its rest orientation by a sine per axis
// (amplitude in degrees, frequency scaling the phase), on real time.
class WobbleHelper : public engine::Component {
  public:
    float xAmplitude = 0.0f, xFrequency = 1.0f;
    float yAmplitude = 0.0f, yFrequency = 1.0f;
    float zAmplitude = 0.0f, zFrequency = 1.0f;
    // Own object when not set.
    engine::Transform* overrideTransform = nullptr;

    void Awake() override;
    void LateUpdate(float dt) override;

    float XRot() const { return _xRot; }
    float YRot() const { return _yRot; }
    float ZRot() const { return _zRot; }
    float PhaseX() const { return _tX; }

    // One axis's phase step: (phase + dt) wrapped into [0, 360), times the frequency.
    static float AdvancePhase(float phase, float dt, float frequency);

  private:
    engine::Transform& Target() const;
    engine::Quat _rotation = engine::kIdentityRotation;
    float _xRot = 0, _yRot = 0, _zRot = 0;
    float _tX = 0, _tY = 0, _tZ = 0;
};

}  // namespace game
