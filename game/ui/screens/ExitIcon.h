#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace engine {
class OpacityGroup;
class UiImage;
}  // namespace engine

namespace game {

class ScaleCurveAnimation;

// The pause screen's hold-to-exit ring: pops up while a player holds the exit
// control, fills towards the exit, and fades out over visibleTime after release.
// Parts: "Fill" (radial image); the opacity group and the pop on its own object.
class ExitIcon : public engine::Component {
  public:
    float visibleTime = 2.0f;
    engine::Curve fadeOutCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    void Awake() override;
    void LateUpdate(float dt) override;

    float Fill() const;
    float Opacity() const;
    bool Visible() const { return _visible; }

  private:
    engine::UiImage* _fillImage = nullptr;
    ScaleCurveAnimation* _scaleAnim = nullptr;
    engine::OpacityGroup* _mainCvsGroup = nullptr;
    bool _visible = false;
    float _visibleTimeLeft = 0.0f;
};

}  // namespace game
