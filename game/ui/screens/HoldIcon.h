#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace engine {
class OpacityGroup;
class UiImage;
}  // namespace engine

namespace game {

class ScaleCurveAnimation;

// A hold-to-act ring: pops up while a player holds the control, fills towards the
// action, and fades out over visibleTime of real time after release. Part:
// "Fill" (radial image); the opacity group and the pop on its own object.
class HoldIcon : public engine::Component {
  public:
    float visibleTime = 2.0f;
    engine::Curve fadeOutCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    void Awake() override;
    void LateUpdate(float dt) override;

    float Fill() const;
    float Opacity() const;
    bool Visible() const { return _visible; }

  protected:
    // What the ring shows this frame: nothing to follow (skip), a full hidden ring
    // (idle), or the hold state and the fill.
    struct Hold {
        enum class Kind { Skip, Idle, Follow } kind = Kind::Skip;
        bool holding = false;
        float fill = 0.0f;
    };
    virtual Hold Read() = 0;

  private:
    engine::UiImage* _fillImage = nullptr;
    ScaleCurveAnimation* _scaleAnim = nullptr;
    engine::OpacityGroup* _mainCvsGroup = nullptr;
    bool _visible = false;
    float _visibleTimeLeft = 0.0f;
};

// The pause screen's hold-to-exit ring.
class ExitIcon final : public HoldIcon {
  protected:
    Hold Read() override;
};

// The hold-to-skip ring of intros and cutscenes of the running mode; hidden
// while none runs (so also once the cutscene ends or is skipped).
class SkipIcon final : public HoldIcon {
  protected:
    Hold Read() override;
};

}  // namespace game
