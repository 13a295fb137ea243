#pragma once

#include "engine/core/Curve.h"
#include "game/ui/anim/ScaleCurveAnimation.h"

namespace game {

// A pop that also flies its target from one anchor to another: over `time` seconds
// of real time the target's scale follows `scaleCurve` (not clamped, not scaled by
// `scaleScale`) and its position goes from `startPos` to `endPos` by
// `translationCurve`. The start follows `startPos` while it moves; with
// `keepSteadyStartPos` the start is `startPos`'s local position when the flight
// begins, kept relative to the target's parent, so the flight starts from the same
// spot on a moving parent.
class TranslationCurveAnimation : public ScaleCurveAnimation {
  public:
    engine::Curve translationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Transform* startPos = nullptr;
    engine::Transform* endPos = nullptr;
    bool keepSteadyStartPos = false;

    void Play() override;
    void PlayOnBehaviour(engine::Component* host) override;

  private:
    engine::Routine Fly();
};

}  // namespace game
