#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace game {

// A pop: scales its target by a curve over `time` seconds of real time, so it
// also plays while the game is paused.
class ScaleCurveAnimation : public engine::Component {
  public:
    engine::Curve scaleCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float time = 0.5f;
    bool playWhenEnabled = true;
    bool useRelativeInitialScale = false;
    // Own object when not set.
    engine::Transform* targetOveride = nullptr;
    engine::Vec3 scaleScale{1.0f};
    engine::Event<> OnCompleted;
    std::function<void()> OnEndEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Restarts the animation on this component.
    virtual void Play();
    // Restarts it under host (this component when none), so it keeps running while
    // this object is inactive and stops with host.
    virtual void PlayOnBehaviour(engine::Component* host);
    bool IsPlaying() const;

  protected:
    engine::Transform& Target() const;
    void StopRunning();
    void Start(engine::Routine routine, engine::Component* host);
    void Finish();

  private:
    engine::Routine Animate();

    engine::Ref<engine::Component> _host;
    engine::RoutineHandle _routine;
    bool _running = false;
};

}  // namespace game
