#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {
class AudioSystem;
}

namespace game {

// A prop's own voice (of kind "prop": the ski lifts' machinery) and the random numbers its
// sounds are picked with; both live as long as the prop. Without audio it has no voice.
class PropVoice : public engine::Component {
  public:
    // Makes the voice "<object>/<name>" on `audio` (which must outlive the component).
    void Setup(engine::AudioSystem* audio, const std::string& name, std::uint64_t seed);

    engine::AudioVoice* Voice() const { return _voice.get(); }
    engine::Random& SoundRandom() { return _random; }

  private:
    std::unique_ptr<engine::AudioVoice> _voice;
    engine::Random _random{1};
};

}  // namespace game
