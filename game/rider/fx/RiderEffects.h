#pragma once

#include <cstdint>

namespace engine {
class AudioSystem;
class ComponentRegistry;
}  // namespace engine

namespace game {

class PlayerController;
class PlayerFx;
class PlayerSound;
class Trail;
struct RiderFxLibrary;
struct RiderSoundLibrary;

// What RiderEffects::Attach put on a rider (any part may be missing).
struct RiderEffectParts {
    PlayerFx* fx = nullptr;
    PlayerSound* sound = nullptr;
    Trail* trail = nullptr;
};

// Dresses a rider with its presentation: an "Fx" child with one particle emitter per
// authored effect wired into a PlayerFx, a PlayerSound with its own voices, and a
// snow trail object at the scene's origin that goes when the rider goes. Without a
// library (or audio) that part is left out. `seed` makes the particles repeatable.
struct RiderEffects {
    static RiderEffectParts Attach(PlayerController& rider, const RiderFxLibrary* fx,
                                   const RiderSoundLibrary* sounds, engine::AudioSystem* audio,
                                   std::uint64_t seed);
};

// Registers the effect components templates may name ("Trail" with "width").
void RegisterRiderFxComponents(engine::ComponentRegistry& registry);

}  // namespace game
