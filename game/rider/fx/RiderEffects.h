#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class AudioSystem;
class ComponentRegistry;
}  // namespace engine

namespace game {

class RiderView;
class PlayerFx;
class PlayerSound;
struct RiderFxLibrary;
struct RiderSoundLibrary;

// What RiderEffects::Attach put on a rider (any part may be missing).
struct RiderEffectParts {
    PlayerFx* fx = nullptr;
    PlayerSound* sound = nullptr;
};

// Dresses a rider with its presentation: an "Fx" child with one particle emitter per
// authored effect wired into a PlayerFx, and a PlayerSound with its own voices (of
// `voiceKind`, see PlayerSound::Setup). Without a library (or audio) that part is
// left out. `seed` makes the particles repeatable. The snow trail is the rider's own (its snowTrailPrefab,
// e.g. "Rider/Fx/SnowTrail.json" once RegisterRiderFxComponents ran).
struct RiderEffects {
    static RiderEffectParts Attach(RiderView& rider, const RiderFxLibrary* fx,
                                   const RiderSoundLibrary* sounds, engine::AudioSystem* audio,
                                   std::uint64_t seed, std::string_view voiceKind = {});
};

// Registers the effect components templates may name ("Trail" with "width").
void RegisterRiderFxComponents(engine::ComponentRegistry& registry);

}  // namespace game
