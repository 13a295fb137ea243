#pragma once

#include <cstdint>
#include <string_view>

#include "game/services/VoiceKinds.h"

namespace engine {
class AudioSystem;
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

class AnimatorEventPlaySounds;
class RiderView;
class PlayerFx;
class PlayerSound;
struct RiderFxLibrary;
struct RiderSoundLibrary;

// What RiderEffects::Attach put on a rider (any part may be missing).
struct RiderEffectParts {
    PlayerFx* fx = nullptr;
    PlayerSound* sound = nullptr;
    AnimatorEventPlaySounds* animationSounds = nullptr;  // on the model's animation, when it has one
};

// Dresses a rider with its presentation: an "Fx" child with one particle emitter per
// authored effect wired into a PlayerFx, a PlayerSound with its own voices (of
// `voiceKind`), and, on the model's animation, an AnimatorEventPlaySounds for the
// library's animation sounds on those voices, every sound at `loudness` of its volume
// (a ghost's are quieter). Without a library (or audio) that part
// is left out. `seed` makes the particles and the sounds' picks repeatable. The snow trail is the rider's own
// (its snowTrailPrefab, e.g. "Rider/Fx/SnowTrail.json" once RegisterRiderFxComponents ran).
struct RiderEffects {
    static RiderEffectParts Attach(RiderView& rider, const RiderFxLibrary* fx,
                                   const RiderSoundLibrary* sounds, engine::AudioSystem* audio,
                                   std::uint64_t seed, std::string_view voiceKind = c_riderVoiceKind,
                                   float loudness = 1.0f);
    // The animation sounds on the animation controller of a model (the lobby's riders, a race
    // rider's model), played on the rider sound's voices; none when the library has none or
    // the object has no animation controller.
    static AnimatorEventPlaySounds* AttachAnimationSounds(engine::GameObject& animated,
                                                          const RiderSoundLibrary& sounds,
                                                          PlayerSound& voices);
};

// Registers the effect components templates may name: "Trail" ("width"), "ParticleEmitter" (its
// particle settings, the names of Rider/Fx/Effects.json) and "FxDespownerHelper" ("pSystem").
void RegisterRiderFxComponents(engine::ComponentRegistry& registry);

}  // namespace game
