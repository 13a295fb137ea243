#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace game {

class AnimatorEventReceiver;

// Runs wired actions when the animation raises a named event (a chair lowering
// its bar at "BarDown", a flag waving at "Wave").
class AnimatorEventActions : public engine::Component {
  public:
    struct EventActions {
        std::string name;
        std::vector<std::function<void()>> actions;
    };

    explicit AnimatorEventActions(std::vector<EventActions> events = {}) : events(std::move(events)) {}

    std::vector<EventActions> events;  // names unique; read when the component is created

    // None: the receiver on this object (found when first enabled).
    void SetReceiver(AnimatorEventReceiver* receiver);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Receiver_OnAnimatorEvent(std::string_view name);

    engine::Ref<AnimatorEventReceiver> _receiver;
    std::map<std::string, const EventActions*, std::less<>> _eventsMap;
    engine::Subscription _receiverSub;
};

}  // namespace game
