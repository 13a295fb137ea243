#pragma once

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace corvalen::animation {

// Reports when an animation controller enters and leaves one of its states (a
// landing clip started, a sit sequence over), with the controller, the state and
// its layer. Hooked to the state by name on any layer.
class AnimatorBehaviour {
  public:
    AnimatorBehaviour(engine::AnimationController& controller, std::string state);
    AnimatorBehaviour(const AnimatorBehaviour&) = delete;
    AnimatorBehaviour& operator=(const AnimatorBehaviour&) = delete;

    const std::string& State() const { return _state; }

    engine::Event<engine::AnimationController&, const engine::AnimationStateInfo&, int> StateEnter;
    engine::Event<engine::AnimationController&, const engine::AnimationStateInfo&, int> StateExit;

  private:
    std::string _state;
    engine::Subscription _enterSub;
    engine::Subscription _exitSub;
};

}  // namespace corvalen::animation
