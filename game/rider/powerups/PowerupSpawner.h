#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/rider/powerups/PickupPowerup.h"

namespace game {

// Puts a box on the track where it stands and replaces it some time after a rider took
// it: one of `prefabs` picked at random, spawned when the spawner starts.
// With a respawnTime of 0 (or less) the box is never replaced. Otherwise the spawner
// looks at its box every respawnTime seconds (the first look 0..1 s later than the
// others, so spawners do not beat in step) and, once the box is gone, taken, attached
// or vanishing, spawns a new one respawnTime seconds after that look.
class PowerupSpawner : public engine::Component {
  public:
    std::vector<engine::Template> prefabs;  // box templates, at least one
    float respawnTime = 0.0f;               // seconds
    // Called with every box spawned, before it starts (the track gives it what it holds).
    std::function<void(PickupPowerup&)> prepareBox;

    // The game's seeded random numbers (for the pick and the first look); set by whoever
    // builds the track. Without one the spawner keeps its own, seeded 0.
    void SetRandom(engine::Random* random) { _random = random; }
    // Seeds the spawner's own random numbers (used without SetRandom).
    void SetRandomSeed(std::uint64_t seed) { _ownRandom.Reseed(seed); }

    PickupPowerup* CurrentPowerup() const { return _currentPowerup.Get(); }

    void Start() override;

  private:
    void Spawn();
    engine::Routine RespawnWatch();
    bool CurrentStillValid() const;
    engine::Random& Rng() { return _random != nullptr ? *_random : _ownRandom; }

    engine::Ref<PickupPowerup> _currentPowerup;
    engine::Random* _random = nullptr;
    engine::Random _ownRandom{0};
    bool _reportedMissing = false;
};

}  // namespace game
