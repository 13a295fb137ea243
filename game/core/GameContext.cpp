/*
 * Finds the game manager through the runtime's persistent scene, where Register stores a plain
 * pointer and Unregister clears it. The pointer is not owned, so a manager has to unregister
 * before it dies.
 */
#include "game/core/GameContext.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

GameManager* GameContext::Of(const engine::Component& component) {
    return Of(component.GetRuntime());
}

GameManager* GameContext::Of(engine::Runtime& runtime) {
    const GameContext* context = runtime.Scenes().PersistentScene().GetSystem<GameContext>();
    return context != nullptr ? context->_game : nullptr;
}

void GameContext::Register(engine::Runtime& runtime, GameManager& game) {
    runtime.Scenes().PersistentScene().GetOrAddSystem<GameContext>()._game = &game;
}

void GameContext::Unregister(engine::Runtime& runtime, const GameManager& game) {
    // Clears the slot just for the manager it holds, so one leaving late cannot remove its
    // successor.
    if (auto* context = runtime.Scenes().PersistentScene().GetSystem<GameContext>();
        context && context->_game == &game) {
        context->_game = nullptr;
    }
}

}  // namespace game
