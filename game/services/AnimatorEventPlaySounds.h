#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/services/SoundLibrary.h"

namespace engine {
class AnimationController;
}

namespace game {

// Plays a random clip of a list when the animation on the same object raises a
// named event (footsteps, board slaps, lift clanks).
class AnimatorEventPlaySounds : public engine::Component {
  public:
    struct SoundEvent {
        std::string animatorEvent;
        SoundsList soundsList;
        engine::AudioVoice* audioSource = nullptr;  // not owned; none: the event stays silent
        float volmeScale = 1.0f;
    };

    // The random source (and every event's voice) must outlive the component.
    AnimatorEventPlaySounds(std::vector<SoundEvent> events, engine::Random& random);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Receiver_OnEvent(std::string_view name);

    std::vector<SoundEvent> _events;
    engine::Random& _random;
    std::map<std::string, const SoundEvent*, std::less<>> _eventsMap;
    engine::AnimationController* _receiver = nullptr;
    bool _receiverSearched = false;
    engine::Subscription _receiverSub;
};

}  // namespace game
