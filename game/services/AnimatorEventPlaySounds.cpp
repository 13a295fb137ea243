/*
 * Answers named animation events with one-shot sounds. Awake indexes the configured entries by
 * event name, OnEnable subscribes to the controller on the same object, and each event raised is
 * looked up in that index; OnDisable ends the subscription until the next enable.
 */
#include "game/services/AnimatorEventPlaySounds.h"

#include "engine/anim/AnimationController.h"

namespace game {

AnimatorEventPlaySounds::AnimatorEventPlaySounds(std::vector<SoundEvent> events, engine::Random& random)
    : _events(std::move(events)), _random(random) {}

void AnimatorEventPlaySounds::Awake() {
    // Last to first: with a repeated event name the first entry wins.
    for (auto it = _events.rbegin(); it != _events.rend(); ++it) {
        // Points into _events, so that vector must not grow or be replaced after Awake.
        _eventsMap[it->animatorEvent] = &*it;
    }
}

void AnimatorEventPlaySounds::OnEnable() {
    // The search happens once, even when it finds nothing, so a controller added later is not
    // picked up.
    if (!_receiverSearched) {
        _receiver = GetComponent<engine::AnimationController>();
        _receiverSearched = true;
    }
    if (_receiver != nullptr) {
        _receiverSub =
            _receiver->OnEvent.Subscribe([this](std::string_view name) { Receiver_OnEvent(name); });
    }
}

void AnimatorEventPlaySounds::OnDisable() {
    _receiverSub.Reset();
}

void AnimatorEventPlaySounds::Receiver_OnEvent(std::string_view name) {
    auto found = _eventsMap.find(name);
    if (found == _eventsMap.end() || found->second->audioSource == nullptr) {
        return;
    }
    const SoundEvent& event = *found->second;
    // An empty pick plays nothing.
    if (ClipRef clip = event.soundsList.GetRandomClip(_random)) {
        event.audioSource->PlayOneShot(clip, event.volmeScale);
    }
}

}  // namespace game
