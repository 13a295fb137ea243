/*
 * Forwards a controller's enter and exit notices for one named state as events of its own.
 */
#include "game/rider/animation/AnimatorBehaviour.h"

namespace corvalen::animation {

AnimatorBehaviour::AnimatorBehaviour(engine::AnimationController& controller, std::string state)
    : _state(std::move(state)) {
    engine::AnimationController* animation = &controller;
    // The callbacks keep the addresses of this object and the controller, so neither may move
    // while subscribed.
    _enterSub = controller.OnEnterState(_state, [this, animation](const engine::AnimationStateInfo& info) {
        StateEnter(*animation, info, info.layer);
    });
    _exitSub = controller.OnExitState(_state, [this, animation](const engine::AnimationStateInfo& info) {
        StateExit(*animation, info, info.layer);
    });
}

}  // namespace corvalen::animation
