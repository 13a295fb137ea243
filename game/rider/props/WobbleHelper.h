#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace game {

// An idle wobble about the object's rest orientation: each axis swings as a sine of its own amplitude
// (degrees) and frequency (swings per second).
class WobbleHelper : public engine::Component {
  public:
    float xAmplitude = 0.0f;
    float xFrequency = 1.0f;
    float yAmplitude = 0.0f;
    float yFrequency = 1.0f;
    float zAmplitude = 0.0f;
    float zFrequency = 1.0f;
    engine::Ref<engine::Transform> overrideTransform;  // the object to wobble; own object when not set

    float xRot = 0.0f, yRot = 0.0f, zRot = 0.0f;        // current offsets in degrees
    engine::Quat rotation = engine::kIdentityRotation;  // the rest orientation (taken at start)
    float tX = 0.0f, tY = 0.0f, tZ = 0.0f;              // phases in swings

    void Start() override;
    void Update(float dt) override;

  private:
    engine::Transform& Target() const;
};

}  // namespace game
