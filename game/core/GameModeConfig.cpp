/*
 * Base configuration's factory, which yields null instead of a mode.
 */
#include "game/core/GameModeConfig.h"

#include "game/core/GameMode.h"

namespace game {

std::unique_ptr<GameMode> GameModeConfig::CreateGameMode() const {
    return nullptr;
}

}  // namespace game
