/*
 * Subscribes to an animation controller and passes its named events on through AnimatorEvent.
 */
#include "game/rider/animation/AnimatorEventReceiver.h"

#include "engine/anim/AnimationController.h"

namespace game {

void AnimatorEventReceiver::SetAnimation(engine::AnimationController* animation) {
    _animation = animation;
    _animationSub = animation != nullptr
                        ? animation->OnEvent.Subscribe([this](std::string_view name) { AnimatorEvent(name); })
                        : engine::Subscription{};
}

void AnimatorEventReceiver::Awake() {
    // A controller set before Awake is kept. Setting null replaces the subscription with an empty
    // one.
    if (!_animation) {
        SetAnimation(GetComponent<engine::AnimationController>());
    }
}

}  // namespace game
