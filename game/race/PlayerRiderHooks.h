#pragma once

#include <memory>

#include "game/race/RaceRiderHooks.h"

namespace engine {
struct AnimationControllerData;
}

namespace game {

struct PlayerControllerConfig;

// The racing modes' hooks for PlayerController riders: a spawned rider is built
// at the spawn point in the spawn point's scene, fed by its player's held
// controls, placed at the start, frozen and kinematic until the mode frees it.
// The tuning (and the animation, when given) must outlive every rider.
std::shared_ptr<const RaceRiderHooks> MakePlayerRiderHooks(
    const PlayerControllerConfig& config,
    std::shared_ptr<const engine::AnimationControllerData> animation = {});

}  // namespace game
