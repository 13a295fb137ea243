/*
 * Gives a prop one named audio voice, or none without an audio system, and reseeds its sound
 * picks.
 */
#include "game/rider/props/PropVoice.h"

#include "engine/audio/AudioSystem.h"
#include "game/services/VoiceKinds.h"

namespace game {

void PropVoice::Setup(engine::AudioSystem* audio, const std::string& name, std::uint64_t seed) {
    _random.Reseed(seed);
    _voice =
        audio != nullptr ? audio->CreateVoice(Name() + "/" + name, std::string(c_propVoiceKind)) : nullptr;
}

}  // namespace game
