#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class AnimationController;
}

namespace game {

// Hands the animation's named events on to code: the events of the animation
// controller on this object (or the one set) come out as OnAnimatorEvent; clips
// and code can also raise numbered events.
class AnimatorEventReceiver : public engine::Component {
  public:
    engine::Event<std::string_view> OnAnimatorEvent;
    engine::Event<int> OnAnimatorEventId;

    // None: the controller on this object, found when the receiver is created.
    void SetAnimation(engine::AnimationController* animation);

    void AnimatorEvent(std::string_view name) { OnAnimatorEvent(name); }
    void AnimatorEventId(int id) { OnAnimatorEventId(id); }

    void Awake() override;

  private:
    engine::Ref<engine::AnimationController> _animation;
    engine::Subscription _animationSub;
};

}  // namespace game
