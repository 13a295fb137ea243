/*
 * Animates a transform's local scale along a curve in a coroutine that runs on this component or
 * on a chosen host. Play and PlayOnBehaviour go through Start, which stops the previous run first.
 * Only a run that reaches its end calls Finish and so raises the completion callbacks.
 */
#include "game/ui/anim/ScaleCurveAnimation.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace game {

void ScaleCurveAnimation::Awake() {
    if (useRelativeInitialScale) {
        // Read once here, so the curve multiplies the scale the target had on waking.
        scaleScale = Target().LocalScale();
    }
}

void ScaleCurveAnimation::OnEnable() {
    if (playWhenEnabled) {
        Play();
    }
}

void ScaleCurveAnimation::OnDestroy() {
    StopRunning();
}

void ScaleCurveAnimation::Play() {
    PlayOnBehaviour(this);
}

void ScaleCurveAnimation::PlayOnBehaviour(engine::Component* host) {
    Start(Animate(), host);
}

bool ScaleCurveAnimation::IsPlaying() const {
    return _running && _host.Get() != nullptr;
}

engine::Transform& ScaleCurveAnimation::Target() const {
    return targetOveride != nullptr ? *targetOveride : GetTransform();
}

void ScaleCurveAnimation::StopRunning() {
    if (engine::Component* host = _host.Get(); host != nullptr && _running) {
        host->StopRoutine(_routine);
    }
    _running = false;
    _host = nullptr;
}

void ScaleCurveAnimation::Start(engine::Routine routine, engine::Component* host) {
    StopRunning();
    engine::Component* owner = host != nullptr ? host : this;
    _host = owner;
    // Set before StartRoutine, because a routine that ends at once clears this state in Finish,
    // and setting it afterwards would mark a finished run as playing.
    _running = true;
    _routine = owner->StartRoutine(std::move(routine));
}

void ScaleCurveAnimation::Finish() {
    // The state is cleared before the callbacks, so a handler can start the next run and have it
    // kept.
    _running = false;
    _host = nullptr;
    OnCompleted.Raise();
    if (OnEndEvent) {
        OnEndEvent();
    }
}

engine::Routine ScaleCurveAnimation::Animate() {
    float t = 0.0f;
    const float duration = std::max(time, 1e-6f);
    Target().SetLocalScale(scaleScale * scaleCurve.Evaluate(0.0f));
    while (t < time) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the animation moving while the game's time scale is 0.
        t += GetClock().UnscaledDeltaTime();
        // The last step usually overshoots: 0.51 s of 0.5 s is clamped to 1, so the scale lands on
        // the curve's end.
        Target().SetLocalScale(scaleScale * scaleCurve.Evaluate(std::clamp(t / duration, 0.0f, 1.0f)));
    }
    Finish();
}

}  // namespace game
