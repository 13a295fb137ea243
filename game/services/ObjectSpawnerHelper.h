#pragma once

#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

// Spawns pooled objects at its own position and rotation; meant to be bound to
// scene events (a prop's bounce, a gate's pass).
class ObjectSpawnerHelper : public engine::Component {
  public:
    std::optional<engine::Template> defaultObjectToSpawn;

    void SpawnDefaultObjectHere();
    void SpawnObjectHere(const engine::Template* objectTemplate);
};

}  // namespace game
