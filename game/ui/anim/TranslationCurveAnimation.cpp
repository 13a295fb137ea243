/*
 * Runs the flight as a routine: Play and PlayOnBehaviour hand Fly to the base class's Start, and
 * Fly calls Finish at its end or at once when an anchor is not set.
 */
#include "game/ui/anim/TranslationCurveAnimation.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace game {

void TranslationCurveAnimation::Play() {
    PlayOnBehaviour(this);
}

void TranslationCurveAnimation::PlayOnBehaviour(engine::Component* host) {
    Start(Fly(), host);
}

engine::Routine TranslationCurveAnimation::Fly() {
    engine::Transform& target = Target();
    if (startPos == nullptr || endPos == nullptr) {
        Finish();
        co_return;
    }
    // Read once: the start's local position when it is to be kept steady.
    const engine::Vec3 steadyLocal = startPos->LocalPosition();
    engine::Vec3 start = startPos->Position();
    // Keeps the divisions below finite; with a time of zero the loop is skipped and the target
    // stays put.
    const float duration = std::max(time, 1e-6f);
    float t = 0.0f;
    while (t < time) {
        co_await engine::NextFrame{};
        if (keepSteadyStartPos && target.Parent() != nullptr) {
            start = target.Parent()->TransformPoint(steadyLocal);
        } else {
            start = startPos->Position();
        }
        // The last step can pass the end: 0.49 + 0.02 over 0.5 seconds evaluates both curves at
        // 1.02.
        t += GetClock().UnscaledDeltaTime();
        target.SetLocalScale(engine::Vec3{1.0f} * scaleCurve.Evaluate(t / duration));
        target.SetPosition(glm::mix(start, endPos->Position(), translationCurve.Evaluate(t / duration)));
    }
    Finish();
}

}  // namespace game
