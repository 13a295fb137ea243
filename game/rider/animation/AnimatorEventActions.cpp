/*
 * Looks up each event name raised by the receiver and runs the actions wired to it. Awake builds
 * the lookup, and the subscription lasts from enabling to disabling.
 */
#include "game/rider/animation/AnimatorEventActions.h"

#include "engine/core/Log.h"
#include "game/rider/animation/AnimatorEventReceiver.h"

namespace game {

void AnimatorEventActions::SetReceiver(AnimatorEventReceiver* receiver) {
    _receiverSub = {};
    _receiver = receiver;
    // While disabled, only the receiver is stored; OnEnable subscribes later.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void AnimatorEventActions::Awake() {
    _eventsMap.clear();
    for (const EventActions& entry : events) {
        // The map points into the events vector, so changing that vector after Awake would leave
        // dangling pointers. A repeated name does not replace the first entry.
        if (!_eventsMap.emplace(entry.name, &entry).second) {
            engine::Log::Warning("Animation event '" + entry.name + "' wired twice on '" + Name() +
                                 "'; the first wiring is used");
        }
    }
}

void AnimatorEventActions::OnEnable() {
    if (!_receiver) {
        _receiver = GetComponent<AnimatorEventReceiver>();
    }
    if (AnimatorEventReceiver* receiver = _receiver.Get()) {
        _receiverSub = receiver->OnAnimatorEvent.Subscribe(
            [this](std::string_view name) { Receiver_OnAnimatorEvent(name); });
    }
}

void AnimatorEventActions::OnDisable() {
    _receiverSub = {};
}

void AnimatorEventActions::Receiver_OnAnimatorEvent(std::string_view name) {
    const auto found = _eventsMap.find(name);
    if (found == _eventsMap.end()) {
        return;
    }
    for (const auto& action : found->second->actions) {
        if (action) {
            action();
        }
    }
}

}  // namespace game
